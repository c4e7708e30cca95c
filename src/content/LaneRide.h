#pragma once
// The lane rides: rental stands on the open-world start's street (data/lane_rides.json). Each
// shows a car; the walker on its pad is offered ENTER, which puts them in the real car on the
// lane beside the stand, driven along the lane and steered across it; EXIT gets them out by
// the car and the stand shows a car again. The route markers the lanes were drawn through are
// hidden in play.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct City;
class GameManager;

enum class RideKind { Rush, Drift, Cruise, Heavy };

struct LaneRideSpec {
    RideKind kind = RideKind::Rush;
    int look = 0;       // the drivable car whose looks it wears
    float speed = 20;   // m/s: the top speed (rush, drift) or the steady one (cruise, heavy)
    nlohmann::json tuning;  // more of the follower's own fields by name, set after the above
    std::string source;     // where the entry came from, for the log
};

// The rides of data/lane_rides.json, in order. A broken file is logged and the built-in four
// stand; an entry of no known kind is logged and left out, a value out of range logged and
// set back to its default. An entry's "tuning" object sets further fields of its follower by
// name (a name it has not, or a value of the wrong kind, is logged and left at its default).
std::vector<LaneRideSpec> LoadLaneRides();

// Their cars join the vehicle list of `gm`'s car controller.
void BuildLaneRides(const City& city, const GameManager& gm);
