#pragma once
// Short-hands that build the game's screens: canvases, panels, texts, buttons,
// bars and sliders laid out on the 1920x1080 reference canvas.
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class ScoreCounter;

namespace ui {
// A placement: anchor point in the parent (0..1), offset from it, size, and pivot.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{300, 100};
    Vector2 pivot{0.5f, 0.5f};
};

GameObject* Canvas(const std::string& name, int sortingOrder = 0);
void EventSystemObject();
RectTransform* Rect(GameObject* go);
GameObject* Node(Transform* parent, const std::string& name, const Place& place);
// Covers its parent.
GameObject* Panel(Transform* parent, const std::string& name, Color color);
Image* Box(Transform* parent, const std::string& name, const Place& place, Color color);
Text* Label(Transform* parent, const std::string& name, const std::string& text, const Place& place, int fontSize,
            TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::white());
Button* TextButton(Transform* parent, const std::string& name, const std::string& label, const Place& place,
                   Color color, std::function<void()> onClick);
// A horizontal bar filled from the left; returns the fill image.
Image* FillBar(Transform* parent, const std::string& name, const Place& place, Color back, Color fill);
// Makes the label count to each new number it is given instead of jumping.
ScoreCounter* Counter(Text* label);
Slider* ValueSlider(Transform* parent, const std::string& name, const Place& place, float value);
}  // namespace ui
