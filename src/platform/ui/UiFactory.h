#pragma once
// Builds the common widgets in code, with their child objects wired up and sizes in
// canvas units (the 1920×1080 reference). Everything returned can be restyled after.
#include <memory>
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class Transform;
class Canvas;
class RectTransform;
class Image;
class Button;
class Toggle;
class Slider;
class InputField;
class ScrollRect;
class TouchHoldButton;
class TouchJoystick;

class UiFactory {
  public:
    // A root canvas, and an event system object when the scene has none enabled.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    // An empty UI object (a RectTransform) under parent.
    static RectTransform* CreateObject(const std::string& name, Transform* parent, Vector2 size = {100, 100});
    static Image* CreateImage(Transform* parent, const std::string& name,
                              std::shared_ptr<Sprite> sprite = nullptr, Color color = Color::white(),
                              Vector2 size = {100, 100});
    // A full-size rectangle over its parent.
    static Image* CreatePanel(Transform* parent, const std::string& name, Color color);
    static Text* CreateText(Transform* parent, const std::string& name, const std::string& text,
                            int fontSize = 36, TextAnchor alignment = TextAnchor::MiddleCenter,
                            Color color = Color::white(), Vector2 size = {400, 80});
    static Button* CreateButton(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 size = {360, 110}, Color color = Color(0.16f, 0.5f, 0.95f));
    static Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 size = {360, 64});
    static Slider* CreateSlider(Transform* parent, const std::string& name, Vector2 size = {480, 40});
    static InputField* CreateInputField(Transform* parent, const std::string& name,
                                        const std::string& placeholder, Vector2 size = {520, 90});
    // A vertical (or horizontal) list: add rows to the ScrollRect's content; they stack.
    static ScrollRect* CreateScrollList(Transform* parent, const std::string& name, Vector2 size,
                                        bool vertical = true);
    static TouchHoldButton* CreateHoldButton(Transform* parent, const std::string& name, KeyCode key,
                                             std::shared_ptr<Sprite> icon = nullptr,
                                             Vector2 size = {170, 170});
    static TouchJoystick* CreateJoystick(Transform* parent, const std::string& name, float diameter = 280);
};
