/*
 * Hands this weapon's scope camera to the aim canvas each time the weapon is enabled, if a canvas
 * exists.
 */
#include "control/SetWeaponForScopping.h"

#include "platform/character/AimCanvas.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"

void SetWeaponForScopping::SetWeaponCameraInAimCanvasForScopping() {
    Debug::Log("Update Scope Weapon Ref");
    if (AimCanvas::Instance) AimCanvas::Instance->SetScopeCamera(scopeCamera.Get());
}

void SetWeaponForScopping::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(scopeCamera);
}
