#pragma once
// The chosen weather in play: sun, ambient light and sky for day or night, rain or snow around
// the camera, street lamps and headlights at night, and one change of weather during play for
// a rewarded advert.
#include <array>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

class DayNightSwitcher : public Behaviour {
    TT_COMPONENT(DayNightSwitcher)
    void ListFields(FieldTable& t) override;
    static inline Ref<DayNightSwitcher> Instance;
    static constexpr int kWeatherCount = 4;

    Ref<Light> sun;
    Color dayLightColor{1, 1, 1, 1};
    float dayIntensity = 1.2f;
    Color dayAmbientColor{1, 1, 1, 1};
    Color nightLightColor{0.2f, 0.3f, 0.6f, 1};
    float nightIntensity = 0.2f;
    Color nightAmbientColor{0.05f, 0.05f, 0.1f, 1};
    bool isDay = true;
    std::array<SkyMaterial, 2> weatherMaterials{SkyMaterial::Day(), SkyMaterial::Night()};
    std::vector<Ref<GameObject>> particles;  // even entries rain, odd entries snow
    Ref<GameObject> emitters;                // their parent, kept over the camera
    Ref<GameObject> streetLamps;             // lit at night
    std::vector<Ref<GameObject>> headLights; // every vehicle's, on at night
    Ref<GameObject> weatherChangeButtons;    // hidden once the paid change is used
    Ref<GameObject> weatherChangePopUpTxt;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void ApplyWeatherBasedOnPreference();
    void ApplyLighting();
    void ToggleDayNight();
    void SetDay();
    void SetNight();
    void ChangeWeatherAtRuntime(int index);
    void GiveReward();
    void NoInternet();

private:
    int currentWeather = 0;
};
