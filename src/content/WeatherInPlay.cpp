/*
 * Builds the scene objects that the weather and time of day work on and stores them in the fields
 * of one DayNightSwitcher. AddDayNight creates the switcher first, because each helper writes its
 * results straight into it, then adds the precipitation, the lamp lights, the vehicles' headlights
 * and the pause panel's buttons. Emitters, lamp lights and the confirmation label start hidden.
 * Vehicles have to exist before the call, as their headlights are gathered by a single search.
 */
#include "content/WeatherInPlay.h"

#include <string>

#include "content/City.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "control/VehicleComponents.h"
#include "gameplay/DayNightSwitcher.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpotLight.h"

namespace {
// Five emitters of each kind in a cross around the camera cover the view without a huge box.
void Emitters(DayNightSwitcher* sky) {
    auto* root = GameObject::Create("WeatherEmitters");
    const Vector3 spots[] = {{0, 0, 0}, {38, 0, 0}, {-38, 0, 0}, {0, 0, 38}, {0, 0, -38}};
    // Even i makes rain, odd i makes snow, and i / 2 picks the spot: i = 5 gives Snow2 at x = -38.
    // The particles list therefore alternates rain and snow, an order its users can index by.
    for (int i = 0; i < 10; ++i) {
        const bool rain = i % 2 == 0;
        auto* go = GameObject::Create(std::string(rain ? "Rain" : "Snow") + std::to_string(i / 2), root->transform());
        // Slow snow starts lower, or it would melt in the air before reaching the street.
        go->transform()->SetLocalPosition(spots[i / 2] + Vector3(0, rain ? 0.0f : -11.0f, 0));
        go->AddComponent<ParticleSystem>()->UsePreset(rain ? ParticlePreset::Rain : ParticlePreset::Snow);
        // Each emitter is switched off by itself while the root stays on, so one kind can be
        // activated without the other.
        go->SetActive(false);
        sky->particles.push_back(Ref<GameObject>(go));
    }
    sky->emitters = Ref<GameObject>(root);
}

// A downward cone under every lamp head; the renderer lights the ones nearest the camera.
void StreetLamps(DayNightSwitcher* sky, const City& city) {
    auto* root = GameObject::Create("StreetLamps");
    int n = 0;
    for (const CityPoint& lamp : city.lamps) {
        auto* go = GameObject::Create("Lamp" + std::to_string(n++), root->transform());
        // The light hangs 5.2 above the lamp's point and 1.4 out in the direction the lamp faces;
        // the 90-degree pitch then aims it at the ground.
        const Vector3 outward = lamp.rotation * Vector3::forward();
        go->transform()->SetPositionAndRotation(lamp.position + Vector3(0, 5.2f, 0) + outward * 1.4f,
                                                Quaternion::Euler(90, 0, 0));
        auto* spot = go->AddComponent<SpotLight>();
        spot->color = Color(1.0f, 0.85f, 0.6f);
        spot->intensity = 2.5f;
        spot->range = 14;
        spot->spotAngle = 110;
    }
    // Only the root is switched off, so one SetActive on it turns the whole group of lamps on or
    // off.
    root->SetActive(false);
    sky->streetLamps = Ref<GameObject>(root);
}

// One change of weather per visit, for a rewarded advert, from the pause panel.
void WeatherChange(DayNightSwitcher* sky, GameObject* pausePanel) {
    auto* row = ui::Node(pausePanel->transform(), "WeatherChange", {{0.5f, 0.1f}, {0, 0}, {1400, 110}});
    ui::Label(row->transform(), "Label", "WEATHER (AD)", {{0, 0.5f}, {160, 0}, {320, 70}}, 40, TextAnchor::MiddleLeft);
    Ref<DayNightSwitcher> s(sky);
    const char* names[] = {"SUNNY", "NIGHT", "RAIN", "SNOW"};
    // Names are looked up by weather index, so their order has to match the indices
    // ChangeWeatherAtRuntime takes. Buttons start at x = 480 and step by 250, which leaves 20
    // between widths of 230.
    for (int i = 0; i < DayNightSwitcher::kWeatherCount; ++i)
        ui::TextButton(row->transform(), std::string(names[i]) + "Button", names[i],
                       {{0, 0.5f}, {480.0f + 250 * i, 0}, {230, 100}}, palette::Sky, [s, i] {
                           if (s) s->ChangeWeatherAtRuntime(i);
                       });
    sky->weatherChangeButtons = Ref<GameObject>(row);
    auto* done = ui::Label(pausePanel->transform(), "WeatherChanged", "THE WEATHER HAS CHANGED",
                           {{0.5f, 0.1f}, {0, 0}, {1200, 90}}, 52, TextAnchor::MiddleCenter, palette::Sun);
    done->gameObject()->SetActive(false);
    sky->weatherChangePopUpTxt = Ref<GameObject>(done->gameObject());
}
}  // namespace

void AddDayNight(const City& city, GameObject* pausePanel) {
    auto* sky = GameObject::Create("DayNightSwitcher")->AddComponent<DayNightSwitcher>();
    sky->sun = RenderSettings::sun;
    // Without a sun in the scene, dayLightColor keeps its default.
    if (sky->sun) sky->dayLightColor = sky->sun->color;
    sky->dayIntensity = 1.1f;
    sky->dayAmbientColor = Color(0.38f, 0.40f, 0.45f);
    sky->nightAmbientColor = Color(0.07f, 0.08f, 0.14f);
    Emitters(sky);
    StreetLamps(sky, city);
    std::vector<VehicleComponents*> vehicles;
    FindObjectsOfType(vehicles, true);
    for (auto* v : vehicles)
        if (v->headLights) sky->headLights.push_back(v->headLights);
    WeatherChange(sky, pausePanel);
}
