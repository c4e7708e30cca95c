#pragma once
// The lit test scene for the window check: a textured box casting a shadow on a plain ground,
// a few more shapes, day sky, fog, and a HUD panel drawn straight into the UiBatch (button,
// slider, filled image and text in the pixel font). The HUD re-submits itself every frame.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

class Camera;
class Light;

struct DemoScene {
    Camera* camera = nullptr;
    Light* sun = nullptr;
    Color groundColor;
    Vector3 boxCenter;
    float boxSize = 0;
    Rect buttonRect;
    Color32 buttonColor;

    static DemoScene Build(int screenWidth, int screenHeight);
};

class DemoHud final : public Behaviour {
    TT_COMPONENT(DemoHud)
    Rect panel;
    Rect button;
    Color32 buttonColor;
    float sliderValue = 0.65f;
    float fillAmount = 0.4f;
    void LateUpdate() override;
};
