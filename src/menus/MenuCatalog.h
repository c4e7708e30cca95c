#pragma once
// The game's cars, characters and guns (what the shop sells and what play builds) and the
// menu's outside addresses, from data/catalog.json.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/HumanoidBuilder.h"
#include "platform/character/CharacterBody.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/vehicles/CarController.h"
#include "progress/EntryRecords.h"

// What makes one car itself: looks, proportions, tuning and its chase view. The defaults are
// the street car's, the car that stands in for a broken entry.
struct CarDesign {
    Color paint{0.9f, 0.25f, 0.22f, 1}, trim{0.15f, 0.15f, 0.17f, 1};
    Vector3 body{1.8f, 0.62f, 4.2f};  // width, height of the lower body, length
    float cabinLength = 2.0f, cabinHeight = 0.55f, cabinOffset = -0.15f;  // offset + = forward
    bool openBed = false;  // a pickup's load bed behind the cabin
    float mass = 1200, wheelRadius = 0.34f;
    float maxSpeed = 150, torque = 1300, brake = 950;  // km/h, N m per driven wheel, N m per wheel
    CarDrive drive = CarDrive::Front;
    float camHeight = 2.5f, camDistance = 6.2f, camPitch = 9;
};

// The shop's four bars (0..100) from a car's tuning, so they match how it drives: top speed,
// braking, acceleration (power to weight, as much as the driven wheels can hold) and torque.
struct TuningBars {
    float speed, brake, power, engine;
};
TuningBars BarsOf(const CarDesign& d);

struct MenuCatalog {
    struct Character {
        CharacterInfo info;
        HumanoidBuild build;
        CharacterLook look;
    };
    struct Car {
        CarInfo info;  // its bars follow from the design
        CarDesign design;
    };
    struct Gun {
        GunInfo info;
        Color colour = Color::white();
        float length = 0.8f;
    };
    std::vector<Character> characters;
    std::vector<Car> cars;
    std::vector<Gun> guns;
    std::string storeAddress, packageIdentifier, developerPageAddress, privacyPolicyAddress;

    // Reads the file; every problem is logged with the file and field, a bad value keeps its
    // default, bad entries are skipped and a missing or unreadable file gives one free item of
    // each kind.
    static MenuCatalog Load(const std::filesystem::path& file);
    static MenuCatalog Load();  // data/catalog.json
};
