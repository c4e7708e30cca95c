/*
 * Supplies the shared look and wiring of the menu pages: hidden screens, rounded buttons,
 * pictures, notices and pop-ups. Navigation runs through one file-wide controller, which
 * SetController stores and the callbacks made by Call look up when pressed. The larger widgets are
 * put together from the smaller ones here, so a change to RoundButton, Rounded or Picture reaches
 * many pages.
 */
#include "content/menu/MenuWidgets.h"

#include "content/Palette.h"
#include "menus/Panels_Handler.h"
#include "menus/RandomSoundPlayer.h"
#include "menus/UIClickDetector.h"
#include "menus/UIManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/ui/Sprites.h"

namespace menuui {
using ui::Place;

namespace {
// Held as a Ref and tested before use, since buttons can outlive the controller.
Ref<UIManager> gMenu;

// The back and next buttons have their own click sounds.
Button* WithClick(Button* button, int clickType) {
    // Callers pass 1 for back and 2 for next.
    button->gameObject()->AddComponent<UIClickDetector>()->clickType = clickType;
    return button;
}
}  // namespace

void SetController(UIManager* menu) { gMenu = Ref<UIManager>(menu); }

UIManager* Controller() { return gMenu.Get(); }

std::function<void()> Call(void (UIManager::*op)()) {
    // Captures the method but not the controller, so pages may be built before SetController is
    // called, and buttons already built follow a later controller. With none set, a press does
    // nothing.
    return [op] {
        if (gMenu) (gMenu.Get()->*op)();
    };
}

GameObject* Screen(Transform* parent, const std::string& name, const std::string& title, Color background) {
    auto* panel = ui::Panel(parent, name, background);
    // Hidden before anything is added, so a page does not appear while its builder is still
    // filling it.
    panel->SetActive(false);
    ui::Label(panel->transform(), "Title", title, {{0.5f, 1}, {0, -90}, {1200, 120}}, 72, TextAnchor::MiddleCenter,
              palette::Sun);
    return panel;
}

Button* RoundButton(Transform* parent, const std::string& name, const std::string& label, const Place& place,
                    Color colour, std::function<void()> onClick) {
    auto* b = ui::TextButton(parent, name, label, place, colour, std::move(onClick));
    // Restyles the plain button's own image; a button without one is left as it is.
    if (auto* image = b->GetComponent<Image>()) {
        image->sprite = Sprites::RoundedRect(20);
        // Slicing keeps the corners round at any size, where plain stretching would distort them
        // on a wide button.
        image->type = ImageType::Sliced;
    }
    return b;
}

Button* BackButton(GameObject* panel, std::function<void()> onClick) {
    return WithClick(RoundButton(panel->transform(), "BackButton", "BACK", {{0, 1}, {170, -90}, {240, 100}},
                                 palette::Shadow, std::move(onClick)),
                     1);
}

Button* NextButton(GameObject* panel, std::function<void()> onClick) {
    return WithClick(RoundButton(panel->transform(), "NextButton", "NEXT", {{1, 0}, {-200, 100}, {300, 110}},
                                 palette::Grass, std::move(onClick)),
                     2);
}

// Both buttons must exist already, so call this last, after BackButton and NextButton. The handler
// receives them with the advert placement that belongs to this step.
void SkippableStep(GameObject* panel, AdPlacement placement, Button* back, Button* next) {
    auto* handler = panel->AddComponent<Panels_Handler>();
    handler->placement_Panel = placement;
    handler->data.Back_button = Ref<Button>(back);
    handler->data.Next_Button = Ref<Button>(next);
}

GameObject* Notice(Transform* parent, const std::string& name, const std::string& text, Color colour) {
    auto* box = Rounded(parent, name, {{0.5f, 0.5f}, {0, 0}, {900, 180}}, colour, 24);
    // A notice lies over other widgets, so its box lets taps pass to whatever is beneath.
    box->raycastTarget = false;
    ui::Label(box->transform(), "Text", text, {{0.5f, 0.5f}, {0, 0}, {860, 160}}, 52);
    box->gameObject()->SetActive(false);
    return box->gameObject();
}

Button* ChoiceButton(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, const Place& place,
                     std::function<void()> onClick) {
    auto* go = ui::Node(parent, name, place);
    // A fifth larger than the choice: a 100 by 100 button gets a 120 by 120 ring, which shows 10
    // beyond each edge. It starts hidden, as nothing is chosen yet.
    auto* ring = Picture(go->transform(), "Selected", Sprites::Ring(0.12f), {{0.5f, 0.5f}, {0, 0}, place.size * 1.2f});
    ring->color = palette::Sun;
    ring->gameObject()->SetActive(false);
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    auto* button = go->AddComponent<Button>();
    // The picture sits on the button's own object, so the whole picture is the target, and the
    // ring stays a separate child that can be switched alone.
    button->targetGraphic = image;
    button->onClick.AddListener(std::move(onClick));
    return button;
}

Image* Picture(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, const Place& place,
               Color colour) {
    auto* image = ui::Box(parent, name, place, colour);
    image->sprite = std::move(sprite);
    // Pictures are decoration: one placed on a button must not take its taps. A picture that
    // should be pressed needs this turned back on or a button of its own.
    image->raycastTarget = false;
    return image;
}

// Unlike Picture, this leaves the image's tap setting alone, so callers that lay a box over a
// button turn it off themselves.
Image* Rounded(Transform* parent, const std::string& name, const Place& place, Color colour, int radius) {
    auto* box = ui::Box(parent, name, place, colour);
    box->sprite = Sprites::RoundedRect(radius);
    box->type = ImageType::Sliced;
    return box;
}

// The jingle goes through the effects volume.
GameObject* RewardPopUp(Transform* parent, const std::string& name, const std::string& text) {
    auto* box = Rounded(parent, name, {{0.5f, 0.5f}, {0, 0}, {760, 300}}, palette::Sun);
    ui::Label(box->transform(), "Text", text, {{0.5f, 0.6f}, {0, 0}, {720, 120}}, 60, TextAnchor::MiddleCenter,
              palette::Night);
    ui::Label(box->transform(), "Hint", "TAP TO CLOSE", {{0.5f, 0.2f}, {0, 0}, {720, 60}}, 30,
              TextAnchor::MiddleCenter, palette::Shadow);
    auto* go = box->gameObject();
    Ref<GameObject> self(go);
    // The whole box is the close button. It captures a Ref to its own object, so the callback does
    // nothing once that object is gone.
    go->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    auto* source = go->AddComponent<AudioSource>();
    // Keeps the source from playing by itself when the object wakes; the sound player below holds
    // the source and its two clips.
    source->playOnAwake = false;
    source->outputAudioMixerGroup = AudioMixer::Main().FindGroup("SFX");
    auto* cheer = go->AddComponent<RandomSoundPlayer>();
    cheer->audioSource = Ref<AudioSource>(source);
    cheer->audioClips = {ClipLibrary::Get("WinJingle"), ClipLibrary::Get("NextClick")};
    // Switched off after everything is attached, so the pop-up stays out of sight until its owner
    // activates it.
    go->SetActive(false);
    return go;
}
}  // namespace menuui

