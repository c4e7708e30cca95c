/*
 * Moves towards a point behind the target that shifts with speed and steering, then turns part way
 * between the vehicle and its heading. The damping speed in `velocity` carries over between
 * frames, so whoever moves the camera by hand must clear it.
 */
#include "cameras/VehicleCameraFollow.h"

#include "cameras/IForwardSpeed.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

void VehicleCameraFollow::Update() {
    Transform* t = target.Get();
    if (!t) return;
    const float h = Input::GetAxis("Horizontal");
    const auto* speedSource = dynamic_cast<const IForwardSpeed*>(vehicleRb.Get());
    const float s = speedSource ? speedSource->ForwardSpeed() : 0.0f;
    // At forward speed 10 and speedLeadZ 2 the camera drops 2 units further back; without a speed
    // source this term is zero.
    const Vector3 desired = t->position() + t->TransformDirection(followOffset) - t->forward() * (s / 10) * speedLeadZ +
                            t->right() * h * steerLeadX;
    const float dt = Time::deltaTime;
    // SmoothDamp takes a time, so followSmooth 5 means about 0.2 s and must not be zero.
    transform()->SetPosition(Vector3::SmoothDamp(transform()->position(), desired, velocity, 1 / followSmooth, dt));
    // Adding two unit vectors gives them equal weight, so the gaze falls midway between them.
    const Vector3 look = Vector3::Normalize(t->position() + lookOffset - transform()->position()) +
                         Vector3::Normalize(t->forward() + t->right() * h * yawLookFactor * 0.01f);
    transform()->SetRotation(
        Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(look), dt * lookSmooth));
}

void VehicleCameraFollow::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(target);
    t.Copied(vehicleRb);
    t.Copied(followOffset);
    t.Copied(followSmooth);
    t.Copied(lookSmooth);
    t.Copied(lookOffset);
    t.Copied(speedLeadZ);
    t.Copied(steerLeadX);
    t.Copied(yawLookFactor);
    t.Copied(velocity);
}
