#pragma once
// The shooter's aim overlay: it knows the scope camera of the weapon in hand and, while the
// player looks through the scope, draws that camera (lined up with the player's view, so the
// crosshair still tells where a shot goes) with the scope ring over it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;

class AimCanvas : public Behaviour {
    TT_COMPONENT(AimCanvas)
    void ListFields(FieldTable& t) override;
    static inline Ref<AimCanvas> Instance;

    Ref<GameObject> scopeButton;   // shown while the weapon in hand has a scope
    Ref<GameObject> scopeOverlay;  // the ring and dark edges

    void Awake() override;
    void OnDisable() override { SetScoped(false); }
    void LateUpdate() override;

    void SetScopeCamera(Camera* camera);
    void ToggleScope() { SetScoped(!scoped_); }
    bool scoped() const { return scoped_; }

private:
    bool ScopeInHand() const;
    void SetScoped(bool on);

    Ref<Camera> scopeCamera_;
    Ref<Camera> view_;  // the camera the scope lines up with
    bool scoped_ = false;
};
