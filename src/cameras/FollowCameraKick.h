#pragma once
// On a vehicle: hands its hits to the follow camera chasing it, which kicks the view.
#include "cameras/VehicleFollowCamera.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

class FollowCameraKick : public Behaviour {
    TT_COMPONENT(FollowCameraKick)
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        t.Copied(camera);
    }
    Ref<Behaviour> camera;  // a VehicleFollowCamera

    void OnCollisionEnter(const ::Collision& collision) override {
        auto* rig = dynamic_cast<VehicleFollowCamera*>(camera.Get());
        if (rig && rig->targetObject() == gameObject()) rig->Collision(collision);
    }
};
