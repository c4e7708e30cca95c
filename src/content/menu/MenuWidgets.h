#pragma once
// Small pieces shared by the reward panels of the menu.
#include <memory>
#include <string>

#include "content/UiKit.h"
#include "platform/ui/Sprite.h"

namespace menuui {
// An image that does not take clicks.
Image* Picture(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite, const ui::Place& place,
               Color colour = Color::white());
Image* Rounded(Transform* parent, const std::string& name, const ui::Place& place, Color colour);
// A hidden pop-up that cheers with a random jingle when shown and closes when tapped; its
// "Text" child says what was won.
GameObject* RewardPopUp(Transform* parent, const std::string& name, const std::string& text);
}  // namespace menuui
