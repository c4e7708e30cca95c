#pragma once
// Frame time. The frame loop writes these; game code reads them.
struct Time {
    static inline float deltaTime = 0;          // scaled; equals fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1;          // 0 pauses scaled time, physics, scaled routines and tweens
    static inline double time = 0;              // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        timeScale = 1;
        time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};
