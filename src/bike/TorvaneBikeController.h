/*
 * Declares the bike component and the state that its frame work and its physics steps hand to each
 * other. The settings groups come first, then the working values, which are public as well, so
 * other code can read and change them. What riders and cameras need is also offered through
 * read-only accessors over private fields. The update methods depend on their order within Update
 * and FixedUpdate, so the private ones are not meant to be called singly.
 */
#pragma once
// The stunt motorbike. One rigid body with its own gravity; each physics step adds
// mass-independent pushes (gravity, one suspension push, lateral grip, drive/brake/reverse).
// One ray per wheel finds the ground each frame. Heading and ground alignment live in the
// Rotator transform, which this component turns directly; every direction is read from it.
#include <vector>

#include "bike/BikeSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsTypes.h"

class ISkidmarks;
class ParticleSystem;

namespace Torvane {

class TorvaneBikeController : public Behaviour {
    TT_COMPONENT(TorvaneBikeController)
    void ListFields(FieldTable& t) override;

    BikeInput bikeInput;
    BikeReferences bikeReferences;
    BikeGeometry bikeGeometry;
    BikeSuspension bikeSuspension;
    BikeSettings bikeSettings;
    BikeCurves bikeCurves;
    BikeAudio bikeAudio;
    // The speeds at which gears change, in rising order; UpdateGearShift stops at the first one
    // not exceeded.
    std::vector<int> gearSpeeds{40, 80, 120, 160, 220};
    int currentGear = 1;
    BikeEvents bikeEvents;

    // Worked out once in Start from wheel radius and fork angle, so later changes to the geometry
    // do not reach them.
    float maxFrontRaycastDistance = 0, maxRearRaycastDistance = 0;
    float wheelbase = 0;
    float snapDistance = 0;
    Vector3 groundNormal, groundNormal_front, groundNormal_rear;
    Vector3 groundPosition_front, groundPosition_rear;
    // Heading and up of the bike fitted to the ground. Written each frame and read by the physics
    // step for the drive, the snap and the slip.
    Vector3 projectedBikeForward, projectedBikeUp;
    float projectedForwardOffsetAngle = 0;
    // Holds ground data only while the matching grounded flag is true.
    RaycastHit frontWheelHit, rearWheelHit;
    bool bikeIsGrounded = false, frontWheelIsGrounded = false, rearWheelIsGrounded = false;
    bool isDoingWheelie = false;
    // Cleared by StopBike and for a moment by each shift under throttle; canControl blocks the
    // rider's input separately.
    bool canAccelerate = true;
    bool canTurn = true;
    float compression_f = 0, compression_r = 0, compression_Total = 0;
    bool canControl = false;
    LayerMask detectLayers = kBikeDetectLayers;
    bool wasGrounded = false;
    float suspensionForceMagnitude = 0;
    // Set once the bike has been lifted out of a bottom-out, and cleared when the compression is
    // back within the limit.
    bool bikeSnappedToGround = false;
    float compressionForSnap = 0;
    float frictionForceMagnitude = 0;
    bool isApplyingBrake = false, isApplyingHandBrake = false;
    // 1 after throttle and -1 after reverse; it keeps its value while the bike coasts.
    int direction = 1;
    float currentSteerAngle = 0, steerSmoother = 0;
    bool isBournoutRotating = false;
    // burnoutLerp runs from 0 to 1, rotationAmount is in degrees per physics step, and
    // rotationDirection is -1 for left or 1 for right once a spin has begun.
    float burnoutLerp = 0, rotationAmount = 0, rotationDirection = 0;
    float leanSmoother = 0;
    float forwardSlip_frontWheel = 0, forwardSlip_rearWheel = 0;
    float sideSlip_frontWheel = 0, sideSlip_rearWheel = 0;
    float TotalSlip_frontWheel = 0, TotalSlip_rearWheel = 0;
    // The last section of each wheel's current strip, or -1 when the next mark is to start a new
    // one.
    int skidmarkIndexFront = -1, skidmarkIndexRear = -1;
    Ref<ParticleSystem> tireSmoke_ps;

    // Read-only state for the rider, cameras and enter/exit logic.
    Vector3 localBikeVelocity() const { return localBikeVelocity_; }
    int CurrentSteerInput() const { return currentSteerInput_; }
    float currentLeanAngle() const { return currentLeanAngle_; }
    bool isDoingBurnout() const { return isDoingBurnout_; }
    // The length of the whole velocity, so falling and sliding count as well as forward motion.
    float CurrentBikeSpeed() const { return localBikeVelocity_.magnitude(); }
    ISkidmarks* skidmarkController() const;
    // The gear last handled by SetCurrntGearProperty, which is 0 until the first physics step.
    int CurrntGearProperty() const { return currentGearTemp_; }
    void SetCurrntGearProperty(int gear);

    void StartBike();
    void StopBike();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The vector turned by `degree` about `axis`.
    static Vector3 RotateVector(Vector3 originalVector, Vector3 axis, float degree);

private:
    // frame work
    void PlaceWheelOnGround(Transform* wheelParent, Transform* wheel, float radius, float wheelAngle,
                            float maxRaycastDistance, RaycastHit& hit, bool& isGrounded, Vector3& normal);
    void calculateSurfaceParams();
    void AlignRotator(Transform* rotator, Vector3 projectedForward, Vector3 projectedUp);
    void steeringAnimation(float dir);
    void AddTurning(float dir);
    void leaningAnimation(float dir);
    void ApplyBurnoutRotation();
    void wheelieAnimation();
    void tireAnimation();
    void UpdateEngineSound();
    void CalculateWheelSlips();
    void UpdateSkidmarks();
    void UpdateTireSmoke();
    void UpdateSkidSound();
    // physics-step work
    void AddGravity();
    void calculateSuspensionParams();
    void AddSuspension();
    void AddFriction();
    void HandleAccelerationAndReverse();
    void AddRollingResistance();
    void ApplyBrake();
    void ApplyLimitedDrag(float r);
    void reduceSurfaceNormalDownVelocity(float factor);
    void HandleBurnoutAndRotation();
    void UpdateGearShift();
    Routine shiftingGear();

    bool Held(KeyCode key, const Ref<UiButton_Torvane>& button) const;
    bool References() const;
    float Speed() const { return localBikeVelocity_.magnitude(); }

    // Velocity in the Rotator's axes as of the latest physics step: x sideways, z forward.
    Vector3 localBikeVelocity_;
    int currentSteerInput_ = 0;
    float currentLeanAngle_ = 0;
    bool isDoingBurnout_ = false;
    int currentGearTemp_ = 0;
    // The skidmark instance made in Awake; a copied bike makes its own.
    struct SkidmarkLink {
        Ref<Component> component;
        ISkidmarks* api = nullptr;
        SkidmarkLink() = default;
        // A copy starts empty and an assignment keeps the target's own link, so two bikes cannot
        // end up drawing through the same pointer.
        SkidmarkLink(const SkidmarkLink&) {}
        SkidmarkLink& operator=(const SkidmarkLink&) { return *this; }
    } skidmarks_;
    bool missingReferencesLogged_ = false;
};

}  // namespace Torvane
