/*
 * Holds the bike's configuration as plain structs without methods: input keys and buttons, scene
 * references, wheel and spring numbers, handling limits, response curves, sounds and events. The
 * other bike classes read these records through the controller, for example the switcher asks
 * `bikeReferences` for the camera and the ragdoll, and the rider's pose divides by
 * `bikeSettings.maxLeanAngle`. A Ref left empty in a scene stays null, so the code that uses an
 * optional one tests it first.
 */
#pragma once
// The bike's tuning and wiring, in plain records. The values set here at construction are the
// defaults; scenes overwrite them.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/math/ResponseCurve.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace Torvane {

// Forward declarations are enough because these types appear below only inside Ref. Code that
// calls through such a Ref has to include the full header itself, as the switcher does for the
// camera and the ragdoll.
class UiButton_Torvane;
class CameraController;
class BikerAnimationTargets;
class RagdollActivator;

// The player's vehicle body layer; the wheel rays never hit it.
inline constexpr int kBikeBodyLayer = 8;
// Clears one bit from the default mask: 1 << 8 is 256, so layer 8 drops out and the other default
// layers stay.
inline constexpr int kBikeDetectLayers = Physics::DefaultRaycastLayers & ~(1 << kBikeBodyLayer);

struct BikeInput {
    KeyCode Accelerate = KeyCode::W;
    KeyCode Reverse = KeyCode::S;
    KeyCode HandBrake = KeyCode::Space;
    KeyCode SteeringLeft = KeyCode::A;
    KeyCode SteeringRight = KeyCode::D;
    KeyCode Wheelie = KeyCode::LeftShift;
    Ref<UiButton_Torvane> AccelerateButton, ReverseButton, HandBrakeButton, SteeringLeftButton,
        SteeringRightButton, WheelieButton;
};

struct BikeReferences {
    Ref<Transform> Rotator;
    Ref<Transform> WheelieTransform;
    Ref<Transform> LeanTransform;
    Ref<Transform> FrontWheelParent, RearWheelParent;
    Ref<Transform> FrontWheel, RearWheel;
    Ref<Transform> BikeSteering;
    Ref<Transform> BikeSteeringParent, SteeringMeshes, BikeModel, BodyMesh;
    Ref<Rigidbody> BikeRb;
    Ref<CapsuleCollider> collider;
    Ref<GameObject> skidmarksPrefab, tireSmokePrefab;
    // The member has the same name as its type, hence the qualified type here; inside this struct
    // the bare name means the member.
    Ref<Torvane::BikerAnimationTargets> BikerAnimationTargets;
    Ref<CameraController> cameraController;
    Ref<RagdollActivator> ragdollActivator;
};

struct BikeGeometry {
    float FrontWheelRadius = 0.5f;
    float FrontWheelWidth = 0.5f;
    float RearWheelRadius = 0.5f;
    float RearWheelWidth = 0.5f;
    float FrontWheelAngle = 15;  // fork rake, degrees
    float RearWheelAngle = 0;
};

struct BikeSuspension {
    float SpringForce = 100;
    float DamperForce = 10;
    float groundStickFactor = 0.2f;
    float MaxCompression = 0.5f;
};

struct BikeSettings {
    float maxSpeed = 80;
    float reverseMaxSpeed = 3;
    float acceleration = 10;
    float reverseAcceleration = 5;
    float deceleration = 40;
    float handBrakeDeceleration = 10;
    float maxTurnAngle = 20;
    bool useLerpTurning = false;
    float turnLerpSpeed = 5;
    float steeringAnimationSpeed = 5;
    bool canSteerInAir = false;
    bool canLeanInAir = false;
    float turnSpeedInAir = 50;
    // Also the divisor for the rider's lean: 20 degrees on the default 40 gives a ratio of 0.5. At
    // zero the ratio is taken as 0 and the rider stays upright.
    float maxLeanAngle = 40;
    float leaningAnimationSpeed = 5;
    float frictionCoefficient = 0.5f;
    float driftFrictionFactor = 0.5f;
    float driftTurnFactor = 2;
    float rollingResistance = 1;
    float gravity = 9.81f;
    float burnoutRotationSpeed = 10;
    float burnoutSmoothness = 1;
    float maxWheelieAngle = 30;
    float wheelieAnimationSpeed = 3;
    float alignRotatorSpeed_Ground = 10;
    float alignRotatorSpeed_Air = 5;
};

struct BikeCurves {
    ResponseCurve AccelerationCurve{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}};
    ResponseCurve ReverseAccelerationCurve{{0, 1}, {1, 0.2f}};
    ResponseCurve SteeringCurve{{0, 1}, {1, 0.3f}};
    ResponseCurve FrictionCurve{{0, 1}, {0.1f, 0.5f}, {1, 0.1f}};
    // Rises from 0.2 to 1 across the range, while the other four curves fall from 1.
    ResponseCurve LeanCurve{{0, 0.2f}, {1, 1}};
};

struct BikeAudio {
    Ref<AudioSource> engineSound;
    Ref<AudioSource> gearShiftSound;
    float minPitch = 0.5f;
    float maxPitch = 2;
    Ref<AudioSource> SkidSound;
};

struct BikeEvents {
    EventList<> OnTakeOff;
    EventList<> OnGrounded;
    EventList<> OnGearChange;
};

}  // namespace Torvane
