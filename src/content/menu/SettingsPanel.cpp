/*
 * Builds the settings screen: two volume sliders, three graphics buttons and the music row. One
 * settings component on the panel receives the changes, through handlers that check it still
 * exists. The sliders are shared with the menu controller, and the graphics marks with a tab
 * component that is told of each choice as well.
 */
#include <string>

#include "content/Palette.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/MusicControls.h"
#include "menus/ChoiceTabs.h"
#include "menus/UIManager.h"
#include "platform/ui/Sprites.h"
#include "progress/ProfileData.h"

using namespace menuui;

namespace {
void Volumes(Transform* t, GameSettings* gs, UIManager& menu) {
    Ref<GameSettings> g(gs);
    ui::Label(t, "MusicLabel", "MUSIC", {{0.5f, 0.68f}, {-420, 0}, {300, 70}}, 44, TextAnchor::MiddleLeft);
    auto* music = ui::ValueSlider(t, "MusicSlider", {{0.5f, 0.68f}, {150, 0}, {700, 40}}, 1);
    // Attached after the slider was created at 1, so that starting value does not reach the
    // settings component as a change.
    music->onValueChanged.AddListener([g](float v) {
        if (g) g->GetMusicValueFromSlider(v);
    });
    ui::Label(t, "SfxLabel", "EFFECTS", {{0.5f, 0.54f}, {-420, 0}, {300, 70}}, 44, TextAnchor::MiddleLeft);
    auto* sfx = ui::ValueSlider(t, "SfxSlider", {{0.5f, 0.54f}, {150, 0}, {700, 40}}, 1);
    sfx->onValueChanged.AddListener([g](float v) {
        if (g) g->GetSFXValueFromSlider(v);
    });
    gs->musicSlider = Ref<Slider>(music);
    gs->sfxSlider = Ref<Slider>(sfx);
    // The controller and the settings component refer to the same two sliders, so a value set
    // through one is what the other reads.
    menu.bgMusicSlider = Ref<Slider>(music);
    menu.bgSfxSlider = Ref<Slider>(sfx);
}

// LOW, MEDIUM and HIGH, the chosen one marked.
void GraphicsTabs(GameObject* settings, GameSettings* gs) {
    Transform* t = settings->transform();
    Ref<GameSettings> g(gs);
    auto* choice = settings->AddComponent<ChoiceTabs>();
    choice->chosenColour = palette::Sun;
    choice->plainColour = palette::Shadow;
    Ref<ChoiceTabs> c(choice);
    ui::Label(t, "GraphicsLabel", "GRAPHICS", {{0.5f, 0.36f}, {-420, 80}, {300, 60}}, 36, TextAnchor::MiddleLeft);
    const char* tabs[] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        // The settings component hears of the choice first, then the tabs move the mark. The index
        // i runs 0, 1, 2 for LOW, MEDIUM, HIGH, at x = -380, 0 and 380.
        auto* b = RoundButton(t, std::string("Graphics") + tabs[i], tabs[i],
                              {{0.5f, 0.36f}, {-380.0f + 380 * i, 0}, {340, 110}}, palette::Shadow, [g, c, i] {
                                  if (g) g->OnClickGraphicButton(i);
                                  if (c) c->Choose(i);
                              });
        // At 360 by 130 the ring reaches 10 units past the 340 by 110 button on each side.
        auto* hover = Picture(b->transform(), "Selected", Sprites::Ring(0.05f), {{0.5f, 0.5f}, {0, 0}, {360, 130}});
        hover->color = Color(1, 1, 1, 0.35f);
        gs->graphicsTabs.push_back({Ref<GameObject>(hover->gameObject())});
        // Entry i must belong to button i, because Choose receives that same index; the ring is
        // also the object listed in graphicsTabs.
        choice->tabs.push_back({Ref<Image>(b->GetComponent<Image>()), Ref<GameObject>(hover->gameObject())});
    }
}
}  // namespace

GameObject* BuildSettingsPanel(Transform* root, UIManager& menu) {
    auto* settings = Screen(root, "SettingsPanel", "SETTINGS", palette::Panel);
    auto* gs = settings->AddComponent<GameSettings>();
    Volumes(settings->transform(), gs, menu);
    GraphicsTabs(settings, gs);
    BuildMusicControls(settings->transform());
    BackButton(settings, Call(&UIManager::MainMenuPanel));
    return settings;
}
