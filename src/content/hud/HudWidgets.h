#pragma once
// The pieces the play screen's panels are built from: buttons that call the gameplay manager,
// and the dimmed modal window most panels show their content in.
#include <functional>
#include <string>

class GameManager;
class GameObject;
class Transform;

namespace hudui {
std::function<void()> Call(GameManager& gm, void (GameManager::*op)());
// A hidden panel that dims the play screen behind a titled "Window".
GameObject* ModalPanel(Transform* canvas, const std::string& name, const std::string& title);
Transform* WindowOf(GameObject* panel);
}  // namespace hudui
