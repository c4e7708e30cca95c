/*
 * Turns the stored weather index into lighting and falling particles, and lets a rewarded advert
 * change it during play. ApplyWeatherBasedOnPreference picks day or night and the emitters, while
 * ApplyLighting pushes isDay out to the sun, sky, fog, lamps and headlights and brings
 * GameManager's headlight flag into line. A runtime change is held in currentWeather until
 * GiveReward writes it to the preferences and applies it.
 */
#include "gameplay/DayNightSwitcher.h"

#include <nlohmann/json.hpp>

#include "ads/AdsController.h"
#include "gameplay/GameManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
constexpr float kEmitterHeight = 18;  // metres above the camera
}  // namespace

void DayNightSwitcher::Awake() {
    if (!Instance) Instance = Ref<DayNightSwitcher>(this);
}

void DayNightSwitcher::Start() {
    ApplyWeatherBasedOnPreference();
    // Repeated for an unknown stored index, whose branch does not light the scene.
    ApplyLighting();
}

// Rain and snow fall around whoever the player is looking through.
void DayNightSwitcher::LateUpdate() {
    Camera* cam = Camera::main();
    if (!emitters || !cam) return;
    emitters->transform()->SetPosition(cam->transform()->position() + Vector3(0, kEmitterHeight, 0));
}

void DayNightSwitcher::ApplyWeatherBasedOnPreference() {
    const int w = PlayerPrefs::GetInt(PrefKeys::SelectedWeather);
    // With two entries or fewer the particles are left untouched, neither hidden here nor started
    // by fall.
    const bool hasEmitters = particles.size() > 2;
    if (hasEmitters)
        for (auto& p : particles) Show(p, false);
    auto fall = [&](size_t first) {
        if (!hasEmitters) return;
        // Steps by two because rain and snow alternate: with six entries, fall(0) shows 0, 2 and
        // 4, and fall(1) shows 1, 3 and 5. Entries from index 10 on stay hidden.
        for (size_t i = first; i < particles.size() && i < 10; i += 2) Show(particles[i], true);
    };
    switch (w) {
        case 0: isDay = true; ApplyLighting(); break;
        case 1: isDay = false; ApplyLighting(); break;
        case 2: isDay = true; ApplyLighting(); fall(0); break;
        case 3: isDay = true; ApplyLighting(); fall(1); break;
        default: Debug::LogWarning("Unknown weather index: " + std::to_string(w)); break;
    }
    Debug::Log("Applied weather index: " + std::to_string(w));
}

void DayNightSwitcher::ApplyLighting() {
    // Without a sun nothing below runs, street lamps and headlights included.
    if (!sun) return;
    RenderSettings::skybox = weatherMaterials[isDay ? 0 : 1];
    sun->color = isDay ? dayLightColor : nightLightColor;
    sun->intensity = isDay ? dayIntensity : nightIntensity;
    RenderSettings::ambientLight = isDay ? dayAmbientColor : nightAmbientColor;
    // Fog takes the horizon's colour, so a night city does not sit in a grey haze.
    RenderSettings::fogColor = RenderSettings::skybox.horizonColor;
    Show(streetLamps, !isDay);
    // The check below compares isHeadLightOn with isDay because the two should be opposites: day
    // with the flag true, or night with it false, calls for one toggle.
    for (auto& lights : headLights) Show(lights, !isDay);
    // The headlight button starts from what the night set.
    if (GameManager::Instance && GameManager::Instance->isHeadLightOn() == isDay)
        GameManager::Instance->OnOffHeadlights();
    Debug::Log(std::string("Lighting set to: ") + (isDay ? "Day" : "Night"));
}

void DayNightSwitcher::ToggleDayNight() {
    isDay = !isDay;
    ApplyLighting();
}

void DayNightSwitcher::SetDay() {
    isDay = true;
    ApplyLighting();
}

void DayNightSwitcher::SetNight() {
    isDay = false;
    ApplyLighting();
}

void DayNightSwitcher::ChangeWeatherAtRuntime(int index) {
    if (index < 0 || index >= kWeatherCount) {
        Debug::LogWarning("Unknown weather index: " + std::to_string(index));
        return;
    }
    // Kept aside until the reward arrives; the stored preference stays as it was if the advert
    // fails.
    currentWeather = index;
    if (!AdsController::Instance) {
        NoInternet();
        return;
    }
    // The callbacks may run later, so they test the Ref before touching the switcher.
    Ref<DayNightSwitcher> self(this);
    AdsController::Instance->ShowRewardedAd_Placement(
        "rewarded_on_gp_btns_enable_1",
        [self] {
            if (self) self->GiveReward();
        },
        [self] {
            if (self) self->NoInternet();
        });
}

void DayNightSwitcher::GiveReward() {
    PlayerPrefs::SetInt(PrefKeys::SelectedWeather, currentWeather);
    // Reads the preference back, so the write above has to come first.
    ApplyWeatherBasedOnPreference();
    Show(weatherChangePopUpTxt, true);
    Show(weatherChangeButtons, false);
}

void DayNightSwitcher::NoInternet() {
    if (GameManager::Instance && GameManager::Instance->adNotAvailable)
        GameManager::Instance->adNotAvailable->SetActive(true);
}

void DayNightSwitcher::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("isDay", isDay);
    t("currentWeather", currentWeather);
    t.Copied(sun);
    t.Copied(dayLightColor);
    t.Copied(dayIntensity);
    t.Copied(dayAmbientColor);
    t.Copied(nightLightColor);
    t.Copied(nightIntensity);
    t.Copied(nightAmbientColor);
    t.Copied(weatherMaterials);
    t.Copied(particles);
    t.Copied(emitters);
    t.Copied(streetLamps);
    t.Copied(headLights);
    t.Copied(weatherChangeButtons);
    t.Copied(weatherChangePopUpTxt);
}
