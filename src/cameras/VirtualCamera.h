#pragma once
// A minimal virtual camera rig: a real Camera on the same object placed behind a follow
// target (offset in the target's heading, damped), aimed at a look-at target, with a lens
// field of view and an optional noise component shaking the aim.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Camera;

struct LensSettings {
    float fieldOfView = 60;
};

// Rotational shake: base amplitude (degrees) and frequency (Hz), scaled by the two gains.
class CameraNoise : public Behaviour {
    TT_COMPONENT(CameraNoise)
    void ListFields(FieldTable& t) override;
    float amplitudeGain = 0;
    float frequencyGain = 0;
    Vector3 pivotAmplitude{1.2f, 1.0f, 0.6f};
    float baseFrequency = 1.5f;

    // The shake at this moment, as Euler degrees.
    Vector3 Offset(double time) const;
};

// Lets the rig orbit its follow target: a yaw added to the target's heading and the offset to
// follow at, in place of the rig's own followOffset.
class OrbitalFollow : public Behaviour {
    TT_COMPONENT(OrbitalFollow)
    void ListFields(FieldTable& t) override;
    float xAxisValue = 0;  // degrees round the target
    Vector3 followOffset{0, 1.9f, -4.5f};
};

class VirtualCamera : public Behaviour {
    TT_COMPONENT(VirtualCamera)
    void ListFields(FieldTable& t) override;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    LensSettings lens;
    Vector3 followOffset{0, 1.9f, -4.5f};  // in the follow target's heading
    Vector3 lookOffset{0, 1.0f, 0};
    float positionDamping = 0.08f;          // seconds
    float headingDamping = 0.25f;           // seconds

    void OnEnable() override;
    void LateUpdate() override;
    // Jump to the target pose at once (on activation, after a retarget).
    void SnapToTarget();

private:
    Vector3 DesiredPosition(float headingDegrees) const;
    Vector3 velocity_;
    float heading_ = 0;
    float headingVelocity_ = 0;
};
