#pragma once
// The procedural city both gameplay scenes stand in: a grid of roads around blocks of
// buildings, a park with a pond, a plaza, a stunt yard with ramps and a quarter-pipe, and a
// tank yard. Static geometry is batched by material; colliders and navigation sources sit
// on a few plain objects. The same seed always gives the same city.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMesh.h"

class GameObject;
class PathCreator;
class Transform;

struct CityOptions {
    uint32_t seed = 1;
    int blocksPerSide = 4;  // even, so a road runs through the origin both ways
    float blockSize = 44;
    float roadWidth = 12;
    float sidewalkWidth = 3.5f;
    float border = 24;  // open ground around the outer ring road
    bool buildNavMesh = true;
    // Coarser than the human default: the city is big and a build must stay cheap.
    NavMeshBuildSettings navSettings = [] {
        NavMeshBuildSettings s;
        s.cellSize = 0.4f;
        s.cellHeight = 0.1f;
        s.tileSize = 96;
        return s;
    }();
};

struct CityPoint {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

struct City {
    GameObject* root = nullptr;
    // The named spots levels are placed by: "plaza", "park", "pond", "stunt yard", "tank yard",
    // "tank yard gate", "range" (where a shooter faces the targets), "open world start", "far
    // corner", and every block's street front: block "B3" (columns A, B, ... along +x, rows 1,
    // 2, ... along +z) has "B3 kerb", on its sidewalk facing the road on its -z side, and "B3
    // lane", in the near lane of that road beside it, along the traffic.
    std::map<std::string, CityPoint> landmarks;
    CityPoint plaza, park, pond, tankYard, stuntYard, openWorldStart;
    CityPoint tankYardGate;  // the middle of the yard's gateway, facing out
    float tankYardGateWidth = 0;
    std::vector<CityPoint> storeStands;  // free spots on the plaza for the character-store stands
    std::vector<CityPoint> ramps;        // bottom of each ramp, facing up it
    std::vector<CityPoint> targetSpots;  // a shooting range in the tank yard, facing its gate
    CityPoint rangeStand;                // where a shooter stands facing the first targets
    std::vector<CityPoint> lamps;
    // Kerbside parking beside the open-world start, clear of crossings, zebras and lamp posts:
    // where the car row starts (on the road, facing along the kerb) and how long it may run.
    CityPoint carParking;
    float carParkingLength = 0;
    CityPoint tankParking;               // on the pavement at the start's corner, facing down the street
    CityPoint tankTarget;                // in its line on the far pavement, facing back at it
    std::vector<Bounds> buildings;       // world boxes, in build order
    std::vector<Bounds> solids;          // every collider of the city as a world box, ramps included
    std::vector<Bounds> canopies;        // tree crowns: drawn only, so nothing else knows them
    std::vector<PathCreator*> lanes;     // closed traffic lanes round every block and the ring road
    float halfExtent = 0;                // the ground reaches ±halfExtent on x and z
    bool navMeshBuilt = false;

    // The landmark called `name`, or null.
    const CityPoint* Landmark(const std::string& name) const;

    // True when a sphere of `radius` at p touches no collider and no tree crown of the city.
    bool IsClear(Vector3 p, float radius) const;

    // An empty object at the point (for start points and trigger spots that want a transform).
    static Transform* PlaceMarker(const CityPoint& point, const std::string& name, Transform* parent = nullptr);
};

// Builds the city into the active scene under one "City" object and, if asked, builds the
// navigation mesh from it.
City BuildCity(const CityOptions& options = {});

// The city seed of a run: each run seed gives its own city, and the default run seed the city
// the game has always had (CityOptions' own seed).
uint32_t CitySeedOfRun(uint32_t runSeed);
