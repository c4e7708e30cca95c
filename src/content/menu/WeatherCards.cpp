/*
 * Builds the menu's weather step. BuildWeatherPanel makes the screen with its Back and Next
 * buttons, and BuildWeatherCards fills a panel with four cards and stores their data in a
 * WeatherSystem on that same panel. A card's index ties everything together: it picks the look,
 * the preview, the Weathers value and the argument of the click calls, so these orders must stay
 * in step.
 */
#include "content/menu/WeatherCards.h"

#include <string>

#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "content/Palette.h"
#include "content/art/Icons.h"
#include "gameplay/WeatherSystem.h"
#include "menus/UIManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Sprites.h"

namespace {
using menuui::Picture;
using menuui::Rounded;

GameObject* Preview(Transform* showroom, const char* name, ParticlePreset preset) {
    auto* go = GameObject::Create(name, showroom);
    // High above the showroom's origin, so the particles start over the stands.
    go->transform()->SetLocalPosition({0, 9, 0});
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->UsePreset(preset);
    // Set after UsePreset so the preset can't replace it; 24 units is wide enough to take in
    // stands at x = -8 and 8.
    fx->boxSize = {24, 1, 16};
    // Starts hidden; the WeatherSystem gets a reference to it through its card.
    go->SetActive(false);
    return go;
}
}  // namespace

void BuildWeatherCards(GameObject* panel, Transform* showroom, GameObject* next, GameObject* noAdvert) {
    // See-through, so the showroom behind shows the weather picked.
    if (auto* back = panel->GetComponent<Image>()) back->color = Color(0.08f, 0.09f, 0.15f, 0.35f);
    Transform* t = panel->transform();
    auto* cards = panel->AddComponent<WeatherSystem>();
    Ref<WeatherSystem> w(cards);
    struct Look {
        const char* name;
        const char* label;
        Color colour, disc;
    };
    // Must follow the order of the Weathers enum, because the loop casts the index straight to it.
    const Look looks[] = {{"SunnyCard", "SUNNY", palette::Sky, palette::Sun},
                          {"NightCard", "NIGHT", palette::Night, Color(0.85f, 0.88f, 1.0f)},
                          {"RainyCard", "RAIN", palette::Shadow, Color(0.55f, 0.65f, 0.8f)},
                          {"SnowCard", "SNOW", Color(0.55f, 0.65f, 0.78f), Color::white()}};
    GameObject* previews[] = {nullptr, nullptr, Preview(showroom, "RainPreview", ParticlePreset::Rain),
                              Preview(showroom, "SnowPreview", ParticlePreset::Snow)};
    for (int i = 0; i < 4; ++i) {
        const Look& look = looks[i];
        // Cards are centred at x = -570, -190, 190 and 570, leaving 60 between them at a width of
        // 320.
        auto* face = Rounded(t, look.name, {{0.5f, 0.5f}, {-570.0f + 380 * i, -20}, {320, 420}}, look.colour);
        auto* button = face->gameObject()->AddComponent<Button>();
        button->targetGraphic = face;
        // The index is captured by value, so each card keeps its own number after the loop moves
        // on.
        button->onClick.AddListener([w, i] {
            if (!w) return;
            w->SetWeatherData(i);
            w->OnClickWeatherCardNextPanel(i);
        });
        Transform* c = face->transform();
        Picture(c, "Picture", Sprites::Circle(), {{0.5f, 0.62f}, {0, 0}, {150, 150}}, look.disc);
        ui::Label(c, "Name", look.label, {{0.5f, 0}, {0, 70}, {300, 70}}, 50);
        // Larger than the card by 15 on each side, so the ring frames it.
        auto* hover = Picture(c, "Selected", Sprites::Ring(0.03f), {{0.5f, 0.5f}, {0, 0}, {350, 450}}, palette::Sun);
        auto* ad = Rounded(c, "AdBadge", {{0.5f, 0.5f}, {0, 0}, {320, 420}}, palette::Dim);
        // The badge covers the whole card, so it has to let presses through to the card's button.
        ad->raycastTarget = false;
        Picture(ad->transform(), "Video", Icons::Get("video"), {{0.5f, 0.55f}, {0, 0}, {110, 110}});
        ui::Label(ad->transform(), "Text", "WATCH AD", {{0.5f, 0.3f}, {0, 0}, {300, 60}}, 40, TextAnchor::MiddleCenter,
                  palette::Sun);
        WeatherData card;
        card.weathertype = static_cast<Weathers>(i);
        card.hoverImage = Ref<GameObject>(hover->gameObject());
        card.adImage = Ref<GameObject>(ad->gameObject());
        // Sunny and night have no preview and leave this reference unset.
        if (previews[i]) card.particlesParent = Ref<GameObject>(previews[i]);
        card.skyBoxMaterial = i == 1 ? SkyMaterial::Night() : SkyMaterial::Day();
        // Pushed in loop order, so the position in the list equals the index the click handler
        // sends.
        cards->Weathers.push_back(std::move(card));
    }
    cards->nextButton = Ref<GameObject>(next);
    cards->noAdAvailable = Ref<GameObject>(noAdvert);
}

// Next follows the mode's branch.
GameObject* BuildWeatherPanel(Transform* root, UIManager& menu) {
    auto* weather = menuui::Screen(root, "WeatherSelectionPanel", "WEATHER", palette::Panel);
    auto* back = menuui::BackButton(weather, menuui::Call(&UIManager::ModeSelectionPanel));
    auto* next = menuui::NextButton(weather, menuui::Call(&UIManager::OnSelectWeather));
    menu.weatherSelectNextBtn = Ref<GameObject>(next->gameObject());
    menuui::SkippableStep(weather, AdPlacement::weather_sel_ad_7, back, next);
    return weather;
}
