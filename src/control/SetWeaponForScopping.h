#pragma once
// On a scoped weapon: once it is in hand, its scope camera is the one the aim overlay uses.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;

class SetWeaponForScopping : public Behaviour {
    TT_COMPONENT(SetWeaponForScopping)
    void ListFields(FieldTable& t) override;
    Ref<Camera> scopeCamera;

    void OnEnable() override { SetWeaponCameraInAimCanvasForScopping(); }
    void SetWeaponCameraInAimCanvasForScopping();
};
