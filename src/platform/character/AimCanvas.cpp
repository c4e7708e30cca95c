/*
 * Switches the scope view on and off and keeps the scope camera on the player's line of sight. All
 * changes go through SetScoped, which sets the camera and the overlay together, while LateUpdate
 * ends scoping once the weapon is no longer active.
 */
#include "platform/character/AimCanvas.h"

#include <nlohmann/json.hpp>

#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void AimCanvas::Awake() {
    if (!Instance) Instance = Ref<AimCanvas>(this);
    if (scopeOverlay) scopeOverlay->SetActive(false);
}

void AimCanvas::SetScopeCamera(Camera* camera) {
    if (scopeCamera_.Get() == camera) return;
    // Runs before the swap, so that the old camera is the one switched off.
    SetScoped(false);
    scopeCamera_ = Ref<Camera>(camera);
    if (camera) camera->SetEnabled(false);
}

bool AimCanvas::ScopeInHand() const { return scopeCamera_ && scopeCamera_->gameObject()->activeInHierarchy(); }

void AimCanvas::SetScoped(bool on) {
    on = on && ScopeInHand();
    // Taken only on the change from off to on, before the scope camera is enabled.
    if (on && !scoped_) view_ = Ref<Camera>(Camera::main());
    scoped_ = on;
    if (scopeCamera_) scopeCamera_->SetEnabled(on);
    if (scopeOverlay) scopeOverlay->SetActive(on);
}

void AimCanvas::LateUpdate() {
    if (scoped_ && !ScopeInHand()) SetScoped(false);  // the scoped weapon went away
    if (scopeButton) scopeButton->SetActive(ScopeInHand());
    if (!scoped_ || !view_) return;
    // On the view's own line (where shots go), just past the shooter's head.
    Transform* v = view_->transform();
    float ahead = 0;
    if (auto* follow = view_->GetComponent<ThirdPersonCamera>(); follow && follow->target) {
        const Vector3 pivot = follow->target->position() + Vector3::up() * follow->pivotHeight;
        // The distance to the pivot along the view line, plus 0.6: a pivot 3 units ahead gives
        // 3.6.
        ahead = Vector3::Dot(pivot - v->position(), v->forward()) + 0.6f;
    }
    scopeCamera_->transform()->SetPositionAndRotation(v->position() + v->forward() * ahead, v->rotation());
}

void AimCanvas::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("scoped", scoped_);
    t.Copied(scopeButton);
    t.Copied(scopeOverlay);
}
