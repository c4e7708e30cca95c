#pragma once
// The pieces the play screen's panels are built from: buttons that call the gameplay manager,
// and the dimmed modal window most panels show their content in.
#include <functional>
#include <string>

#include "platform/math/Color.h"

class GameManager;
class GameObject;
class Transform;

namespace hudui {
std::function<void()> Call(GameManager& gm, void (GameManager::*op)());
// A hidden panel that dims the play screen behind a titled "Window".
GameObject* ModalPanel(Transform* canvas, const std::string& name, const std::string& title);
Transform* WindowOf(GameObject* panel);
// A wide button across the middle of a modal window, `height` up its height (0..1).
void WindowButton(Transform* window, const std::string& name, const std::string& label, float height, Color colour,
                  std::function<void()> onClick);
}  // namespace hudui
