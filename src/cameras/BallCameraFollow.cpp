/*
 * Each physics step eases the camera toward an offset point turned with the target's heading, then
 * turns it to look at a point above the target. Start records the target's position first, because
 * the heading comes from the movement between two steps.
 */
#include "cameras/BallCameraFollow.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void BallCameraFollow::Start() {
    if (!target) {
        Debug::LogError("Camera target not assigned!");
        SetEnabled(false);
        return;
    }
    lastTargetPosition = target->position();
}

void BallCameraFollow::FixedUpdate() {
    Transform* t = target.Get();
    if (!t) return;
    const float dt = Time::fixedDeltaTime;
    Quaternion heading = t->rotation();
    if (followVelocityDirection) {
        // A target standing still keeps its own heading instead of spinning the camera.
        const Vector3 d = t->position() - lastTargetPosition;
        // The limit applies to the squared horizontal movement in one step, so the target must
        // cover about 0.032 units; vertical movement does not count.
        if (d.x * d.x + d.z * d.z > 0.001f) heading = Quaternion::LookRotation({d.x, 0, d.z});
    }
    const Vector3 desired = t->position() + heading * offset;
    transform()->SetPosition(
        Vector3::SmoothDamp(transform()->position(), desired, currentVelocity, positionSmoothTime, dt));
    // Stored after the heading is worked out, otherwise the next movement would be measured from
    // the wrong step.
    lastTargetPosition = t->position();
    const Vector3 look = t->position() + Vector3::up() * lookHeightOffset - transform()->position();
    // With a 0.02 s step and rotationSmoothTime 0.1, each step turns a fifth of the remaining way.
    transform()->SetRotation(
        Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(look), dt / rotationSmoothTime));
}

void BallCameraFollow::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(target);
    t.Copied(offset);
    t.Copied(positionSmoothTime);
    t.Copied(rotationSmoothTime);
    t.Copied(lookHeightOffset);
    t.Copied(followVelocityDirection);
    t.Copied(currentVelocity);
    t.Copied(lastTargetPosition);
}
