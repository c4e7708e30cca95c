#pragma once
// The pieces the menu's panels are built from: screens, rounded buttons, notices, pictures,
// and the menu controller their buttons call.
#include <functional>
#include <memory>
#include <string>

#include "content/UiKit.h"
#include "platform/ui/Sprite.h"
#include "shared/AdPlacement.h"

class UIManager;

namespace menuui {
inline const Color kClear{0, 0, 0, 0};

// The controller the scene's buttons call; replaced on every build of the menu.
void SetController(UIManager* menu);
UIManager* Controller();
std::function<void()> Call(void (UIManager::*op)());

// A full-screen panel with its title; panels start hidden, so their components wake the first
// time the controller opens them.
GameObject* Screen(Transform* parent, const std::string& name, const std::string& title, Color background);
// A text button with rounded corners.
Button* RoundButton(Transform* parent, const std::string& name, const std::string& label, const ui::Place& place,
                    Color colour, std::function<void()> onClick);
// The panel's BACK (top left) and NEXT (bottom right) buttons, each with its own click sound.
Button* BackButton(GameObject* panel, std::function<void()> onClick);
Button* NextButton(GameObject* panel, std::function<void()> onClick);
// A step the remote configuration can switch off by its placement: Back and Next pass the
// player on.
void SkippableStep(GameObject* panel, AdPlacement placement, Button* back, Button* next);
// A hidden message box in the middle of the screen.
GameObject* Notice(Transform* parent, const std::string& name, const std::string& text, Color colour);
// A picture button whose first child is its selection mark.
Button* ChoiceButton(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                     const ui::Place& place, std::function<void()> onClick);

// An image that does not take clicks.
Image* Picture(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, const ui::Place& place,
               Color colour = Color::white());
Image* Rounded(Transform* parent, const std::string& name, const ui::Place& place, Color colour, int radius = 20);
// A hidden pop-up that cheers with a random jingle when shown and closes when tapped; its
// "Text" child says what was won.
GameObject* RewardPopUp(Transform* parent, const std::string& name, const std::string& text);
}  // namespace menuui
