/*
 * Supplies the day and night sky presets and restores the scene-wide lighting to its daytime
 * state.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Light.h"

SkyMaterial SkyMaterial::Day() {
    SkyMaterial s;
    s.topColor = Color(0.25f, 0.48f, 0.85f);
    s.horizonColor = Color(0.72f, 0.82f, 0.92f);
    s.bottomColor = Color(0.38f, 0.38f, 0.36f);
    s.sunColor = Color(1.0f, 0.96f, 0.85f);
    s.sunSize = 0.045f;
    s.stars = false;
    return s;
}

SkyMaterial SkyMaterial::Night() {
    SkyMaterial s;
    s.topColor = Color(0.01f, 0.02f, 0.06f);
    s.horizonColor = Color(0.08f, 0.10f, 0.20f);
    s.bottomColor = Color(0.03f, 0.03f, 0.05f);
    s.sunColor = Color(0.85f, 0.88f, 0.95f);  // the moon
    s.sunSize = 0.03f;
    s.stars = true;
    return s;
}

// These values repeat the initialisers in the header. A default changed in one place must change
// in the other, or a scene that starts after a reset will look different from one that starts with
// the program.
void RenderSettings::Reset() {
    ambientLight = Color(0.38f, 0.40f, 0.45f);
    fog = false;
    fogColor = Color(0.70f, 0.76f, 0.82f);
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    skybox = SkyMaterial::Day();
    sun.Reset();
    shadowDistance = 80.0f;
}
