#pragma once
// On a menu panel: while the panel is up, the menu camera frames its target where the panel
// leaves room for it; hidden again, the camera centres it.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

class CameraOrbitControl;

class OrbitFraming : public Behaviour {
    TT_COMPONENT(OrbitFraming)
    void ListFields(FieldTable& t) override;
    Ref<CameraOrbitControl> orbit;
    Vector2 framing;

    void OnEnable() override;
    void OnDisable() override;
};
