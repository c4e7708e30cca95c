#pragma once
// Scene-wide lighting: ambient colour, fog, the sky and the sun. Plain statics, set by the scene
// (day or night) and read by the renderer every frame.
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class Light;

// A gradient sky drawn behind everything: top, horizon and below-horizon colours, a sun (or moon)
// disc in the direction the light comes from, and optional stars.
struct SkyMaterial {
    Color topColor;
    Color horizonColor;
    Color bottomColor;
    Color sunColor = Color::white();
    float sunSize = 0.04f;  // disc radius in radians; 0 hides it
    bool stars = false;

    static SkyMaterial Day();
    static SkyMaterial Night();
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static inline Color ambientLight = Color(0.38f, 0.40f, 0.45f);
    static inline bool fog = false;
    static inline Color fogColor = Color(0.70f, 0.76f, 0.82f);
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;   // linear fog
    static inline float fogEndDistance = 300.0f;   // linear fog
    static inline SkyMaterial skybox = SkyMaterial::Day();
    static inline Ref<Light> sun;
    // How far from the main camera shadows are drawn.
    static inline float shadowDistance = 80.0f;

    // Back to the daytime defaults (tests and scene loads).
    static void Reset();
};
