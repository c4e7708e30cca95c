#pragma once
// The city's traffic: a pool of path-following cars kept round the player on the lanes, each
// one a look-alike of a drivable car the player can take over, and the checkpoint before the
// tank yard where cars queue at a barrier. Counts and speed come from data/traffic.json.
struct City;
class TrafficSpawner;

struct TrafficSettings {
    int cars = 16;
    float cruiseSpeed = 9;
    int queueCars = 5;
};

// This many traffic cars, whatever the data file says (--traffic).
void SetTrafficOverride(int cars);

// Missing or bad values are logged with the file and field and keep their defaults.
TrafficSettings LoadTrafficSettings();

// The first car starts on the lane nearest the open-world start's street, coming its way.
TrafficSpawner* BuildTraffic(const City& city, const TrafficSettings& settings);

// The barrier, its queue slots and the cars that keep coming to it, outside the tank-yard gate.
void BuildCheckpoint(const City& city, const TrafficSettings& settings);

// An advertising blimp drifting round the city high above the roofs.
void BuildBlimp(const City& city);

// The traffic and the checkpoint with the settings of data/traffic.json, and the blimp (the
// gameplay scenes).
void BuildCityTraffic(const City& city);
