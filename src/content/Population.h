#pragma once
// What lives in the city this frame, for the benchmark's report.
struct Population {
    int pedestrians = 0;  // out walking (or attacking)
    int ragdolls = 0;     // bodies lying where someone was knocked down
    int trafficCars = 0;  // cars of the traffic pool on the lanes
    int particles = 0;    // live particles of every particle system
};

Population CountPopulation();
