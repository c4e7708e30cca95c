/*
 * Drives a motorbike as one rigid body in two alternating halves that share fields. The frame half
 * casts a ray per wheel, derives the ground normal and heading, turns the Rotator towards them,
 * poses the steering, lean, wheelie and wheel transforms, then works out slip for marks, smoke and
 * sound. The physics half turns the velocity into the Rotator's space and adds gravity,
 * suspension, grip and drive. Grounded flags, hits and projected directions pass from frame to
 * physics, while local velocity and the brake and burnout flags pass back. Within each half the
 * calls are ordered, since later ones read what earlier ones wrote.
 */
#include "bike/TorvaneBikeController.h"

#include <nlohmann/json.hpp>

#include "bike/ISkidmarks.h"
#include "bike/UiButton_Torvane.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "shared/Interfaces.h"

namespace Torvane {

namespace {
float CosDeg(float degrees) { return Mathf::Cos(degrees * Mathf::Deg2Rad); }
}  // namespace

void TorvaneBikeController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("canControl", canControl);
    // Speed has no field of its own, so it is given as a function that works it out from the local
    // velocity.
    t.Show("speed", [this] { return CurrentBikeSpeed(); });
    t("bikeIsGrounded", bikeIsGrounded);
    t("frontWheelIsGrounded", frontWheelIsGrounded);
    t("rearWheelIsGrounded", rearWheelIsGrounded);
    t("currentGear", currentGear);
    t("isDoingWheelie", isDoingWheelie);
    t.Show("isDoingBurnout", isDoingBurnout_);
    t("compression_Total", compression_Total);
    t.Show("currentLeanAngle", currentLeanAngle_);
    t.Copied(bikeInput);
    t.Copied(bikeReferences);
    t.Copied(bikeGeometry);
    t.Copied(bikeSuspension);
    t.Copied(bikeSettings);
    t.Copied(bikeCurves);
    t.Copied(bikeAudio);
    t.Copied(gearSpeeds);
    t.Copied(bikeEvents);
    t.Copied(maxFrontRaycastDistance);
    t.Copied(maxRearRaycastDistance);
    t.Copied(wheelbase);
    t.Copied(snapDistance);
    t.Copied(groundNormal);
    t.Copied(groundNormal_front);
    t.Copied(groundNormal_rear);
    t.Copied(groundPosition_front);
    t.Copied(groundPosition_rear);
    t.Copied(projectedBikeForward);
    t.Copied(projectedBikeUp);
    t.Copied(projectedForwardOffsetAngle);
    t.Copied(frontWheelHit);
    t.Copied(rearWheelHit);
    t.Copied(canAccelerate);
    t.Copied(canTurn);
    t.Copied(compression_f);
    t.Copied(compression_r);
    t.Copied(detectLayers);
    t.Copied(wasGrounded);
    t.Copied(suspensionForceMagnitude);
    t.Copied(bikeSnappedToGround);
    t.Copied(compressionForSnap);
    t.Copied(frictionForceMagnitude);
    t.Copied(isApplyingBrake);
    t.Copied(isApplyingHandBrake);
    t.Copied(direction);
    t.Copied(currentSteerAngle);
    t.Copied(steerSmoother);
    t.Copied(isBournoutRotating);
    t.Copied(burnoutLerp);
    t.Copied(rotationAmount);
    t.Copied(rotationDirection);
    t.Copied(leanSmoother);
    t.Copied(forwardSlip_frontWheel);
    t.Copied(forwardSlip_rearWheel);
    t.Copied(sideSlip_frontWheel);
    t.Copied(sideSlip_rearWheel);
    t.Copied(TotalSlip_frontWheel);
    t.Copied(TotalSlip_rearWheel);
    t.Copied(skidmarkIndexFront);
    t.Copied(skidmarkIndexRear);
    t.Copied(tireSmoke_ps);
}

// The raw interface pointer is handed out only while the component reference beside it tests true,
// so callers must be ready for null, as Start and UpdateSkidmarks are.
ISkidmarks* TorvaneBikeController::skidmarkController() const {
    return skidmarks_.component ? skidmarks_.api : nullptr;
}

// Does not look at canControl; a caller that wants input blocked without control has to test that
// itself. A missing button simply leaves the key in charge.
bool TorvaneBikeController::Held(KeyCode key, const Ref<UiButton_Torvane>& button) const {
    return Input::GetKey(key) || (button && button->isPressed);
}

// Start, Update and FixedUpdate return at once when this is false, so the code below them uses
// these references untested. Sounds, smoke and skidmarks are optional and are tested where they
// are used.
bool TorvaneBikeController::References() const {
    const BikeReferences& r = bikeReferences;
    const bool ok = r.Rotator && r.WheelieTransform && r.LeanTransform && r.FrontWheelParent &&
                    r.RearWheelParent && r.FrontWheel && r.RearWheel && r.BikeSteering && r.BikeRb;
    if (!ok && !missingReferencesLogged_) {
        Debug::LogError("TorvaneBikeController on '" + gameObject()->name +
                        "': a bike reference is missing; the bike stays still");
        // The method is const, hence the cast. Without this flag the error would be logged again
        // on each frame and each physics step.
        const_cast<TorvaneBikeController*>(this)->missingReferencesLogged_ = true;
    }
    return ok;
}

// ---- creation and start ----------------------------------------------------------------------

void TorvaneBikeController::Awake() {
    BikeReferences& r = bikeReferences;
    if (r.skidmarksPrefab) {
        GameObject* marks = Instantiate(r.skidmarksPrefab.Get());
        // The first component that implements the interface wins. The reference is kept for the
        // liveness test and the interface pointer spares a cast on later calls.
        for (auto& c : marks->components())
            if (auto* api = dynamic_cast<ISkidmarks*>(c.get())) {
                skidmarks_.component = c.get();
                skidmarks_.api = api;
                break;
            }
        if (!skidmarks_.api) Debug::LogWarning("No Skidmarks Controller found in the prefab");
    } else {
        Debug::Log("No Skidmarks Prefab has been assigned");
    }

    if (!r.tireSmokePrefab) {
        Debug::Log("No Tire Smoke Prefab has been assigned");
        return;
    }
    // The smoke hangs under the rear wheel, so without one there is no parent for it; References
    // reports the missing wheel later.
    if (!r.RearWheel) return;
    GameObject* smoke = Instantiate(r.tireSmokePrefab.Get(), r.RearWheel.Get());
    smoke->transform()->SetLocalPosition({0, bikeGeometry.RearWheelRadius, 0});
    tireSmoke_ps = smoke->GetComponentInChildren<ParticleSystem>(true);
    // Begins stopped; UpdateTireSmoke starts it once the rear wheel slips enough.
    if (tireSmoke_ps)
        tireSmoke_ps->Stop();
    else
        Debug::Log("No ParticleSystem found in the Tire Smoke prefab");
}

void TorvaneBikeController::Start() {
    if (!References()) return;
    BikeReferences& r = bikeReferences;
    // AddGravity applies the bike's own pull, and leaving the engine's on would add a second one.
    r.BikeRb->useGravity = false;
    // The first calculateSurfaceParams compares against this. With the flag still at its default
    // false, a bike that begins on the ground fires OnGrounded in its first frame.
    wasGrounded = bikeIsGrounded;

    // The ray starts one radius above the mount and must reach flat ground below a wheel on a
    // tilted fork, which is radius / cos(angle) along the fork. With radius 0.3 and angle 25 that
    // is 0.3 + 0.3 / 0.906, about 0.63. The angle has to stay below 90, where the cosine reaches
    // zero.
    maxFrontRaycastDistance =
        bikeGeometry.FrontWheelRadius + bikeGeometry.FrontWheelRadius / CosDeg(bikeGeometry.FrontWheelAngle);
    maxRearRaycastDistance =
        bikeGeometry.RearWheelRadius + bikeGeometry.RearWheelRadius / CosDeg(bikeGeometry.RearWheelAngle);
    // Measured once, with the wheels where they stand at the start; AddTurning takes its turning
    // circle from it.
    wheelbase = Vector3::Distance(r.FrontWheel->position(), r.RearWheel->position());
    // Seeds both directions so that they are valid before the first calculateSurfaceParams has
    // run.
    projectedBikeForward = r.Rotator->forward();
    projectedBikeUp = r.Rotator->up();
    // The line between the mounts need not be parallel to the Rotator's forward. AlignRotator uses
    // this angle to get from one to the other; with mounts 1.4 apart lengthwise and 0.1 apart in
    // height it is about 4 degrees.
    projectedForwardOffsetAngle = Vector3::Angle(
        r.Rotator->forward(), Vector3::Normalize(r.FrontWheelParent->position() - r.RearWheelParent->position()));

    if (ISkidmarks* marks = skidmarkController()) marks->SetSkidmarkWidth(bikeGeometry.RearWheelWidth);
}

void TorvaneBikeController::StartBike() {
    canAccelerate = true;
    canTurn = true;
    if (bikeAudio.engineSound) bikeAudio.engineSound->mute = false;
}

// With canAccelerate false, HandleAccelerationAndReverse returns at once, so drive, hand brake and
// rolling resistance stop while gravity, suspension and side grip go on. canControl is a separate
// switch and keeps its value.
void TorvaneBikeController::StopBike() {
    canAccelerate = false;
    canTurn = false;
    if (bikeAudio.engineSound) bikeAudio.engineSound->mute = true;
}

Vector3 TorvaneBikeController::RotateVector(Vector3 originalVector, Vector3 axis, float degree) {
    return Quaternion::AngleAxis(degree, axis) * originalVector;
}

// ---- each frame ------------------------------------------------------------------------------

void TorvaneBikeController::Update() {
    if (!References()) return;
    BikeReferences& r = bikeReferences;
    const BikeGeometry& g = bikeGeometry;
    // Both wheels are placed first, because calculateSurfaceParams needs their grounded flags,
    // normals and new positions, and AlignRotator needs its result.
    PlaceWheelOnGround(r.FrontWheelParent.Get(), r.FrontWheel.Get(), g.FrontWheelRadius, g.FrontWheelAngle,
                       maxFrontRaycastDistance, frontWheelHit, frontWheelIsGrounded, groundNormal_front);
    PlaceWheelOnGround(r.RearWheelParent.Get(), r.RearWheel.Get(), g.RearWheelRadius, g.RearWheelAngle,
                       maxRearRaycastDistance, rearWheelHit, rearWheelIsGrounded, groundNormal_rear);
    calculateSurfaceParams();
    AlignRotator(r.Rotator.Get(), projectedBikeForward, projectedBikeUp);

    // Left wins when both sides are held, and without canControl the input stays 0.
    currentSteerInput_ = 0;
    if (Held(bikeInput.SteeringLeft, bikeInput.SteeringLeftButton) && canControl)
        currentSteerInput_ = -1;
    else if (Held(bikeInput.SteeringRight, bikeInput.SteeringRightButton) && canControl)
        currentSteerInput_ = 1;
    const float steer = static_cast<float>(currentSteerInput_);
    // Must come before AddTurning, which steers by the currentSteerAngle set in here.
    steeringAnimation(steer);
    AddTurning(steer);
    // Without steering the bike always rights itself. Steering in the air with canLeanInAir off
    // skips the call, so the lean stays as it was.
    if (currentSteerInput_ == 0)
        leaningAnimation(0);
    else if (bikeIsGrounded || bikeSettings.canLeanInAir)
        leaningAnimation(steer);

    ApplyBurnoutRotation();
    wheelieAnimation();
    tireAnimation();
    UpdateEngineSound();
    // Marks, smoke and skid sound below all read the slips worked out here.
    CalculateWheelSlips();
    UpdateSkidmarks();
    UpdateTireSmoke();
    UpdateSkidSound();
}

void TorvaneBikeController::PlaceWheelOnGround(Transform* wheelParent, Transform* wheel, float radius,
                                               float wheelAngle, float maxRaycastDistance, RaycastHit& hit,
                                               bool& isGrounded, Vector3& normal) {
    const Vector3 up = wheelParent->up();
    // Starting one radius above the mount lets the ray still find ground that has risen past the
    // mount itself.
    const Vector3 origin = wheelParent->position() + up * radius;
    if (Physics::Raycast(origin, -up, hit, maxRaycastDistance, detectLayers, QueryTriggerInteraction::Ignore)) {
        // Lifts the wheel by the part of the ray that was not needed. With radius 0.3 and angle 0
        // the ray is 0.6 long: a hit at 0.6 leaves the wheel at the mount, a hit at 0.5 raises it
        // by 0.1.
        wheel->SetLocalPosition({0, radius + radius / CosDeg(wheelAngle) - hit.distance, 0});
        isGrounded = true;
        normal = hit.normal;
    } else {
        // In the air the wheel eases back to its mount. A 0.01 s frame closes a fifth of the gap,
        // and the clamp stops frames longer than 0.05 s from overshooting.
        wheel->SetLocalPosition(
            Vector3::Lerp(wheel->localPosition(), Vector3::zero(), Mathf::Clamp01(Time::deltaTime * 20)));
        // The hit is read elsewhere only where this flag is true, so it needs no clearing here.
        isGrounded = false;
        normal = Vector3::up();
    }
}

void TorvaneBikeController::calculateSurfaceParams() {
    Transform* rotator = bikeReferences.Rotator.Get();
    bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;

    groundNormal = Vector3::up();
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        groundNormal = Vector3::Normalize(groundNormal_front + groundNormal_rear);
    else if (frontWheelIsGrounded)
        groundNormal = groundNormal_front;
    else if (rearWheelIsGrounded)
        groundNormal = groundNormal_rear;

    if (bikeIsGrounded) {
        // The line through the placed wheels gives the pitch of the ground under the bike, even
        // where the two wheels stand on different slopes.
        Vector3 forward =
            Vector3::Normalize(bikeReferences.FrontWheel->position() - bikeReferences.RearWheel->position());
        // Takes out any part along the Rotator's right, so that this line changes the pitch but
        // not the heading.
        forward = Vector3::Normalize(Vector3::ProjectOnPlane(forward, rotator->right()));
        projectedBikeForward = forward;
        // Projecting the normal across a level right vector drops its sideways tilt. On a slope
        // that falls purely to the side, a normal 20 degrees off vertical comes out as world up,
        // so the bike does not roll with the slope.
        const Vector3 flatRight = Vector3::Normalize(Vector3::ProjectOnPlane(rotator->right(), Vector3::up()));
        const Vector3 up = Vector3::Normalize(Vector3::ProjectOnPlane(groundNormal, flatRight));
        // Makes up perpendicular to the new forward, as the two serve together as a rotation
        // basis.
        projectedBikeUp = Vector3::Normalize(Vector3::ProjectOnPlane(up, projectedBikeForward));
        if (rearWheelIsGrounded && isDoingWheelie) {
            // A wheelie holds the Rotator level; the pitch is only shown by the wheelie pivot.
            projectedBikeForward = Vector3::Normalize(Vector3::ProjectOnPlane(rotator->forward(), Vector3::up()));
            projectedBikeUp = Vector3::up();
        }
    } else {
        // groundNormal is world up here, so a flying bike is steered back towards level with its
        // heading kept.
        projectedBikeForward = Vector3::Normalize(Vector3::ProjectOnPlane(rotator->forward(), groundNormal));
        projectedBikeUp = groundNormal;
    }

    // Fires on the change only, so listeners get one call per landing or take-off; wasGrounded
    // must be updated after the comparison.
    if (bikeIsGrounded != wasGrounded) {
        if (bikeIsGrounded)
            bikeEvents.OnGrounded.Invoke();
        else
            bikeEvents.OnTakeOff.Invoke();
    }
    wasGrounded = bikeIsGrounded;
}

void TorvaneBikeController::AlignRotator(Transform* rotator, Vector3 projectedForward, Vector3 projectedUp) {
    // The projected forward follows the wheel line, so the angle measured in Start is applied to
    // it before the Rotator is aimed.
    const Vector3 targetForward = RotateVector(projectedForward, -rotator->right(), projectedForwardOffsetAngle);
    const Quaternion target = Quaternion::LookRotation(targetForward, projectedUp);
    float rate = bikeIsGrounded ? bikeSettings.alignRotatorSpeed_Ground : bikeSettings.alignRotatorSpeed_Air;
    // Past the compression limit the bike has to match the ground quickly: at rate 50 a 0.01 s
    // frame closes half of the remaining angle.
    if (compression_Total > bikeSuspension.MaxCompression) rate = 50;
    rotator->SetRotation(Quaternion::Slerp(rotator->rotation(), target, rate * Time::deltaTime));
}

void TorvaneBikeController::steeringAnimation(float dir) {
    const BikeSettings& s = bikeSettings;
    // Sets the largest steering angle for the present speed, in degrees. The curve is read at
    // |forward speed| / maxSpeed, which passes 1 when the bike is faster than its top speed.
    // AddTurning uses the result too, so the hand brake's opposite lock below changes just the
    // pose and not the turn.
    currentSteerAngle = s.maxTurnAngle * bikeCurves.SteeringCurve.Evaluate(Mathf::Abs(localBikeVelocity_.z) / s.maxSpeed);
    // Opposite lock while drifting on the hand brake.
    const float shown = Held(bikeInput.HandBrake, bikeInput.HandBrakeButton) ? -s.maxTurnAngle : currentSteerAngle;
    Transform* steering = bikeReferences.BikeSteering.Get();
    steering->SetLocalRotation(Quaternion::Slerp(steering->localRotation(),
                                                 Quaternion::AngleAxis(shown * dir, Vector3::up()),
                                                 Time::deltaTime * s.steeringAnimationSpeed));
}

void TorvaneBikeController::AddTurning(float dir) {
    const BikeSettings& s = bikeSettings;
    const float dt = Time::deltaTime;
    // With useLerpTurning the input glides at turnLerpSpeed per second; otherwise the raw -1, 0 or
    // 1 is used at once.
    if (s.useLerpTurning) dir = Mathf::MoveTowards(steerSmoother, dir, dt * s.turnLerpSpeed);
    steerSmoother = dir;
    Transform* rotator = bikeReferences.Rotator.Get();
    if (bikeIsGrounded) {
        const float factor = Held(bikeInput.HandBrake, bikeInput.HandBrakeButton) ? s.driftTurnFactor : 1.0f;
        const float steer = steerSmoother * currentSteerAngle * Mathf::Deg2Rad;
        // Below 0.01 radians, about half a degree, the tangent nears zero and the radius would
        // grow without bound, so the bike runs straight.
        if (Mathf::Abs(steer) < 0.01f) return;
        // The turning circle of a two-wheeled vehicle. With wheelbase 1.4 and 20 degrees of steer
        // the radius is 1.4 / 0.364, about 3.85; at forward speed 5 that is 1.3 radians or 74
        // degrees per second. Rolling backwards makes the speed negative and so turns the bike the
        // other way.
        const float turnRadius = wheelbase / Mathf::Tan(steer);
        const float yaw = factor * (localBikeVelocity_.z / turnRadius) * dt * Mathf::Rad2Deg;
        rotator->Rotate(projectedBikeUp, yaw, Space::World);
    } else if (s.canSteerInAir) {
        rotator->Rotate(Vector3::up(), steerSmoother * dt * s.turnSpeedInAir, Space::World);
    }
}

void TorvaneBikeController::leaningAnimation(float dir) {
    const BikeSettings& s = bikeSettings;
    // Smoothed twice: the input takes 0.1 s from upright to full, then the pivot eases towards the
    // resulting angle.
    leanSmoother = Mathf::MoveTowards(leanSmoother, dir, Time::deltaTime * 10);
    const float c = bikeCurves.LeanCurve.Evaluate(Speed() / s.maxSpeed);
    // The minus makes steering right, dir 1, a negative turn about the forward axis.
    const float lean = -s.maxLeanAngle * c * leanSmoother;
    Transform* leanPivot = bikeReferences.LeanTransform.Get();
    leanPivot->SetLocalRotation(Quaternion::Slerp(leanPivot->localRotation(),
                                                  Quaternion::AngleAxis(lean, Vector3::forward()),
                                                  Time::deltaTime * s.leaningAnimationSpeed));
    // Holds the angle aimed for, which the pivot may not have reached yet.
    currentLeanAngle_ = lean;
}

void TorvaneBikeController::ApplyBurnoutRotation() {
    if (!isBournoutRotating) return;
    // rotationAmount is in degrees per physics step, so it is rescaled to the frame. At 180
    // degrees per second and a 0.02 s step it is 3.6; a 0.01 s frame then turns half of that, 1.8,
    // once burnoutLerp is 1.
    const float degrees = (Time::deltaTime / Time::fixedDeltaTime) * burnoutLerp * rotationDirection * rotationAmount;
    bikeReferences.Rotator->Rotate(Vector3::up(), degrees, Space::World);
}

void TorvaneBikeController::wheelieAnimation() {
    const bool held = Held(bikeInput.Wheelie, bikeInput.WheelieButton);
    // Needs the rear wheel on the ground to begin, but not to go on.
    if (held && rearWheelIsGrounded) isDoingWheelie = true;
    // Released in the air, the wheelie lasts until the front wheel lands.
    if (!held && frontWheelIsGrounded) isDoingWheelie = false;
    Transform* pivot = bikeReferences.WheelieTransform.Get();
    const float p = pivot->localEulerAngles().x;
    // The pivot comes down as soon as the input is let go, even while isDoingWheelie is still
    // true.
    const float target = (isDoingWheelie && held) ? -bikeSettings.maxWheelieAngle : 0.0f;
    // LerpAngle goes the short way round, so a pitch of -30 that reads back as 330 returns through
    // 30 degrees and not through 330.
    const float pitch = Mathf::LerpAngle(p, target, Time::deltaTime * bikeSettings.wheelieAnimationSpeed);
    pivot->SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
}

void TorvaneBikeController::tireAnimation() {
    const BikeReferences& r = bikeReferences;
    const BikeGeometry& g = bikeGeometry;
    const float dt = Time::deltaTime;
    const float vz = localBikeVelocity_.z;
    auto spin = [](Transform* wheel, Transform* mount, float degrees) {
        wheel->RotateAround(wheel->position(), mount->right(), degrees);
        Quaternion q = wheel->localRotation();
        // Keeps just the turn about the local x axis, so that steering and rounding cannot build
        // up a tilt in the wheel. The result is no longer of unit length, hence the normalising.
        q.y = 0;
        q.z = 0;
        wheel->SetLocalRotation(q.normalized());
    };
    // Rolling without slip: speed / radius gives radians per second. Forward speed 6 on radius 0.3
    // is 20, or about 11.5 degrees in a 0.01 s frame. A braked wheel is shown locked.
    const float front = isApplyingBrake ? 0.0f : vz / g.FrontWheelRadius * dt * Mathf::Rad2Deg;
    spin(r.FrontWheel.Get(), r.FrontWheelParent.Get(), front);
    // The hand brake locks this wheel alone. A burnout also sets isApplyingBrake, so the burnout
    // line has to follow this one to get the wheel turning again.
    float rear = (isApplyingHandBrake || isApplyingBrake) ? 0.0f : vz / g.RearWheelRadius * dt * Mathf::Rad2Deg;
    // The rear wheel spins at top speed during a standing burnout.
    if (isDoingBurnout_ && Mathf::Abs(vz) < 1) rear = bikeSettings.maxSpeed / g.RearWheelRadius * dt * Mathf::Rad2Deg;
    spin(r.RearWheel.Get(), r.RearWheelParent.Get(), rear);
}

void TorvaneBikeController::UpdateEngineSound() {
    AudioSource* engine = bikeAudio.engineSound.Get();
    if (!engine) return;
    const int gears = static_cast<int>(gearSpeeds.size());
    float gearTop = bikeSettings.maxSpeed;
    // The gear number indexes the speed at which the next gear comes in: with the default list
    // gear 1 reads entry 1, which is 80. The last gear has no such entry and uses maxSpeed, and
    // the clamp keeps other values inside the list.
    if (gears > 0 && currentGear != gears) gearTop = static_cast<float>(gearSpeeds[Mathf::Clamp(currentGear, 0, gears - 1)]);
    const float speed = Speed();
    const float ratio = gearTop > 0 ? Mathf::Clamp01(speed / gearTop) : 0.0f;
    const bool throttle = Held(bikeInput.Accelerate, bikeInput.AccelerateButton);
    const bool reverse = Held(bikeInput.Reverse, bikeInput.ReverseButton);
    const float dt = Time::deltaTime;
    if (bikeIsGrounded) {
        const float minPitch = bikeAudio.minPitch, maxPitch = bikeAudio.maxPitch;
        // Standing against a brake the engine revs freely, its pitch rising by 1 per second.
        // Otherwise the pitch follows how far the gear is used up. In the air it holds its last
        // value.
        if (throttle && speed < 5 && (isDoingBurnout_ || isApplyingHandBrake)) {
            engine->pitch = Mathf::MoveTowards(engine->pitch, maxPitch, dt);
            if (engine->pitch > maxPitch - 0.05f) engine->pitch -= 0.2f;  // rev-limiter stutter
        } else {
            engine->pitch = Mathf::MoveTowards(engine->pitch, minPitch + (maxPitch - minPitch) * ratio, dt * 3);
        }
    }
    // A gear change sets the volume to 0.5, and this brings it back up in small steps under
    // throttle.
    engine->volume = Mathf::MoveTowards(engine->volume, (throttle || reverse) ? 1.0f : 0.5f, 0.01f);
}

void TorvaneBikeController::CalculateWheelSlips() {
    // Forward slip is either full or none: the brake slides both wheels, while the hand brake and
    // a burnout slide the rear.
    if (isApplyingBrake) {
        forwardSlip_frontWheel = 1;
        forwardSlip_rearWheel = 1;
    } else if (isApplyingHandBrake) {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = 1;
    } else {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = isDoingBurnout_ ? 1.0f : 0.0f;
    }
    const BikeReferences& r = bikeReferences;
    auto sideSlip = [&](Transform* mount) {
        // Measures how fast the mount point itself moves sideways along the ground, so a turning
        // bike can have different values front and rear. Very small speeds count as none, and the
        // rest is a share of maxSpeed.
        const Vector3 dir = Vector3::Normalize(Vector3::ProjectOnPlane(mount->right(), projectedBikeUp));
        const float s = Vector3::Dot(dir, r.BikeRb->GetPointVelocity(mount->position()));
        return Mathf::Abs(s) < 0.01f ? 0.0f : s / bikeSettings.maxSpeed;
    };
    sideSlip_frontWheel = sideSlip(r.FrontWheelParent.Get());
    sideSlip_rearWheel = sideSlip(r.RearWheelParent.Get());

    const bool moving = Speed() >= 1;
    // The halved sum lets neither kind of slip reach 1 alone: a locked wheel with a side slip of
    // 0.2 gives (1 + 0.2) * 0.5 = 0.6.
    TotalSlip_frontWheel = moving ? Mathf::Abs((forwardSlip_frontWheel + sideSlip_frontWheel) * 0.5f) : 0.0f;
    TotalSlip_rearWheel = (moving || isDoingBurnout_)
                              ? Mathf::Abs((forwardSlip_rearWheel + sideSlip_rearWheel) * 0.5f)
                              : 0.0f;
    if (!bikeIsGrounded) {
        TotalSlip_frontWheel = 0;
        TotalSlip_rearWheel = 0;
    }
}

void TorvaneBikeController::UpdateSkidmarks() {
    ISkidmarks* marks = skidmarkController();
    if (!marks) return;
    // The slip serves as the mark's opacity. The returned index is passed back next frame to join
    // the sections into a strip, and -1, for a lifted wheel or when nothing was added, makes the
    // next mark start a new one.
    skidmarkIndexFront = frontWheelIsGrounded ? marks->AddSkidMark(frontWheelHit.point, groundNormal_front,
                                                                   TotalSlip_frontWheel, skidmarkIndexFront)
                                              : -1;
    skidmarkIndexRear = rearWheelIsGrounded ? marks->AddSkidMark(rearWheelHit.point, groundNormal_rear,
                                                                 TotalSlip_rearWheel, skidmarkIndexRear)
                                            : -1;
}

void TorvaneBikeController::UpdateTireSmoke() {
    ParticleSystem* smoke = tireSmoke_ps.Get();
    if (!smoke) return;
    if (TotalSlip_rearWheel > 0.5f) {
        // Asking first keeps a running effect from being started again on each frame.
        if (!smoke->isEmitting()) smoke->Play();
    } else if (smoke->isEmitting()) {
        smoke->Stop();
    }
}

void TorvaneBikeController::UpdateSkidSound() {
    AudioSource* skid = bikeAudio.SkidSound.Get();
    if (!skid) return;
    // The wheel that slips more sets the loudness, and below 0.1 the sound is muted altogether.
    const float s = Mathf::Max(TotalSlip_frontWheel, TotalSlip_rearWheel);
    skid->mute = s < 0.1f;
    skid->volume = s;
}

// ---- each physics step -----------------------------------------------------------------------

void TorvaneBikeController::FixedUpdate() {
    if (!References()) return;
    // Taken once, before this step's pushes, so x is sideways and z is forward for the methods
    // below and for the frame work until the next step.
    localBikeVelocity_ = bikeReferences.Rotator->InverseTransformDirection(bikeReferences.BikeRb->velocity());
    AddGravity();
    calculateSuspensionParams();
    AddSuspension();
    AddFriction();
    // Runs before the burnout check, so it sees the burnout flag of the previous step, and the
    // brake flag that a burnout sets afterwards stands.
    HandleAccelerationAndReverse();
    HandleBurnoutAndRotation();
    UpdateGearShift();
}

void TorvaneBikeController::AddGravity() {
    bikeReferences.BikeRb->AddForce(Vector3::down() * bikeSettings.gravity, ForceMode::Acceleration);
}

void TorvaneBikeController::calculateSuspensionParams() {
    const BikeGeometry& g = bikeGeometry;
    // The share of the ray cut short by the ground: a hit at 0.45 on a 0.6 ray gives 0.25. A wheel
    // in the air counts as 0, so one wheel at 0.4 alone makes a total of 0.2.
    compression_f = frontWheelIsGrounded
                        ? Mathf::Clamp01((maxFrontRaycastDistance - frontWheelHit.distance) / maxFrontRaycastDistance)
                        : 0.0f;
    compression_r = rearWheelIsGrounded
                        ? Mathf::Clamp01((maxRearRaycastDistance - rearWheelHit.distance) / maxRearRaycastDistance)
                        : 0.0f;
    compression_Total = Mathf::Clamp01((compression_f + compression_r) * 0.5f);
    const float cosFront = CosDeg(g.FrontWheelAngle), cosRear = CosDeg(g.RearWheelAngle);
    // The same average, with each wheel's share reduced by the tilt of its fork.
    compressionForSnap = (compression_f * cosFront + compression_r * cosRear) * 0.5f;
    // How far to lift the bike back to the limit. With upright forks, rays of 0.6, a compression
    // of 0.7 and a limit of 0.6 it is 0.6 * 0.1 = 0.06. Below the limit it is negative, and
    // AddSuspension does not use it then.
    snapDistance = (cosFront * maxFrontRaycastDistance + cosRear * maxRearRaycastDistance) * 0.5f *
                   (compressionForSnap - bikeSuspension.MaxCompression);
}

void TorvaneBikeController::AddSuspension() {
    const BikeReferences& r = bikeReferences;
    const BikeSuspension& susp = bikeSuspension;
    Rigidbody* rb = r.BikeRb.Get();

    // With the front wheel alone on the ground this stays world up.
    Vector3 n = Vector3::up();
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        n = groundNormal;
    else if (rearWheelIsGrounded)
        n = rearWheelHit.normal;
    const Vector3 axis = Vector3::Normalize(r.FrontWheelParent->position() - r.RearWheelParent->position());
    // World up, turned over when the Rotator's up points against that of the root transform.
    const Vector3 vertical = Vector3::Normalize(Vector3::up() * Vector3::Dot(r.Rotator->up(), transform()->up()));
    // The push stays in the bike's vertical plane: a side slope does not push it sideways.
    const Vector3 side = Vector3::Normalize(Vector3::Cross(axis, vertical));
    const Vector3 dir = Vector3::Normalize(Vector3::ProjectOnPlane(n, side));

    const float v = Vector3::Dot(dir, rb->velocity());
    // The acceleration that would cancel the speed v within one step: v = 2 and a 0.02 s step give
    // 100. Damping beyond that would throw the bike the other way. An almost unloaded spring is
    // not damped at all.
    const float limit = Mathf::Abs(v) / Time::fixedDeltaTime;
    const float damping = compression_Total < 0.05f ? 0.0f : Mathf::Clamp(v * susp.DamperForce, -limit, limit);
    // groundStickFactor takes away a share of the spring. With SpringForce 100, compression 0.3
    // and factor 0.2, the push before damping is 100 * (0.3 - 0.06) = 24.
    const float magnitude =
        susp.SpringForce * (compression_Total - compression_Total * susp.groundStickFactor) - damping;
    const Vector3 push = dir * magnitude;
    suspensionForceMagnitude = Mathf::Abs(magnitude);
    if (!bikeIsGrounded) return;

    // One snap per bottom-out.
    if (compressionForSnap > susp.MaxCompression && !bikeSnappedToGround) {
        // Lifts the bike out of the ground and takes off most of its speed along the bike's up.
        // Without the flag this would repeat on each step until the compression had dropped.
        rb->MovePosition(rb->position() + projectedBikeUp * snapDistance);
        reduceSurfaceNormalDownVelocity(0.8f);
        bikeSnappedToGround = true;
    }
    if (compressionForSnap <= susp.MaxCompression) bikeSnappedToGround = false;

    // A leaning bike is held up less.
    const float roll = r.LeanTransform->localEulerAngles().z;
    // The cosine gives the same value for 30 as for 330, so it does not matter how the angle
    // wraps. A lean of 30 degrees leaves 87 percent of the push.
    rb->AddForce(push * CosDeg(Mathf::Abs(roll)), ForceMode::Acceleration);
}

// Removes the given share of the velocity along the bike's up, whichever way it points, and leaves
// the motion along the ground alone.
void TorvaneBikeController::reduceSurfaceNormalDownVelocity(float factor) {
    Rigidbody* rb = bikeReferences.BikeRb.Get();
    const Vector3 v = rb->velocity();
    rb->SetVelocity(v - Vector3::Project(v, projectedBikeUp) * factor);
}

void TorvaneBikeController::AddFriction() {
    // A spinning burnout moves the bike sideways on purpose, and grip would work against it.
    if (!bikeIsGrounded || isBournoutRotating) {
        frictionForceMagnitude = 0;
        return;
    }
    const BikeSettings& s = bikeSettings;
    const float factor = Held(bikeInput.HandBrake, bikeInput.HandBrakeButton) ? s.driftFrictionFactor : 1.0f;
    const float vx = localBikeVelocity_.x;
    // Dividing by the step gives the push that would stop the side slide within it: a sideways
    // speed of 0.5 at 0.02 s needs -25. The coefficient and the curve scale this, and a product
    // above 1 would overshoot.
    const float grip = s.frictionCoefficient * (-vx) / Time::fixedDeltaTime *
                       bikeCurves.FrictionCurve.Evaluate(Mathf::Abs(vx / s.maxSpeed));
    frictionForceMagnitude = grip;
    bikeReferences.BikeRb->AddForceAtPosition(bikeReferences.Rotator->right() * (factor * grip),
                                              transform()->position(), ForceMode::Acceleration);
}

void TorvaneBikeController::HandleAccelerationAndReverse() {
    if (!bikeIsGrounded || !canAccelerate || isDoingBurnout_) return;
    const BikeSettings& s = bikeSettings;
    const float dt = Time::fixedDeltaTime;
    const float vz = localBikeVelocity_.z;
    const float speed = Speed();
    float a = 0;
    // The hand brake comes before throttle and reverse, works without canControl, and pushes
    // against the direction of travel.
    if (Held(bikeInput.HandBrake, bikeInput.HandBrakeButton)) {
        isApplyingHandBrake = true;
        a = vz >= 0 ? -s.handBrakeDeceleration : s.handBrakeDeceleration;
    } else {
        isApplyingHandBrake = false;
        const bool throttle = Held(bikeInput.Accelerate, bikeInput.AccelerateButton) && canControl;
        const bool reverse = Held(bikeInput.Reverse, bikeInput.ReverseButton) && canControl;
        // Throttle wins over reverse. With top speed 50 and forward speed 49.9, the cap is 0.1 /
        // 0.02 = 5; above the top speed it turns negative and pulls the bike back. While still
        // rolling backwards, throttle brakes first.
        if (throttle) {
            // Capped so the drive alone never passes the top speed.
            a = vz >= 0 ? Mathf::Min(s.acceleration * bikeCurves.AccelerationCurve.Evaluate(speed / s.maxSpeed),
                                     (s.maxSpeed - vz) / dt)
                        : s.deceleration;
            isApplyingBrake = vz < 0;
            direction = 1;
        } else if (reverse) {
            // Reverse brakes until the bike no longer rolls forward and then drives backwards.
            // Both values are negative there, so Max picks the weaker: with a limit of 10 and
            // forward speed -9.9 the cap is -5.
            a = vz >= 0 ? -s.deceleration
                        : Mathf::Max(-s.reverseAcceleration *
                                         bikeCurves.ReverseAccelerationCurve.Evaluate(speed / s.reverseMaxSpeed),
                                     -(vz + s.reverseMaxSpeed) / dt);
            isApplyingBrake = vz >= 0;
            direction = -1;
        } else {
            // Adds its own push; a stays 0, so the shared push at the end adds nothing.
            AddRollingResistance();
            isApplyingBrake = false;
        }
    }
    // The hand brake stops the bike but never rolls it the other way.
    if (isApplyingHandBrake) a = Mathf::Clamp(a, -Mathf::Abs(vz / dt), Mathf::Abs(vz / dt));
    bikeReferences.BikeRb->AddForce(Vector3::ProjectOnPlane(projectedBikeForward, groundNormal) * a,
                                    ForceMode::Acceleration);
}

void TorvaneBikeController::AddRollingResistance() { ApplyLimitedDrag(bikeSettings.rollingResistance); }

void TorvaneBikeController::ApplyBrake() { ApplyLimitedDrag(bikeSettings.deceleration); }

// Pushes against the motion at strength r, but no stronger than r * |vz|, so it fades out below
// speed 1: r = 5 at speed 0.2 gives 1. It cannot turn the motion round as long as r times the step
// is below 1.
void TorvaneBikeController::ApplyLimitedDrag(float r) {
    const float vz = localBikeVelocity_.z;
    const Vector3 push = Vector3::ProjectOnPlane(projectedBikeForward, groundNormal) * (vz >= 0 ? -r : r);
    bikeReferences.BikeRb->AddForce(Vector3::ClampMagnitude(push, r * Mathf::Abs(vz)), ForceMode::Acceleration);
}

void TorvaneBikeController::HandleBurnoutAndRotation() {
    const BikeSettings& s = bikeSettings;
    const bool throttle = Held(bikeInput.Accelerate, bikeInput.AccelerateButton);
    const bool reverse = Held(bikeInput.Reverse, bikeInput.ReverseButton);
    const bool left = Held(bikeInput.SteeringLeft, bikeInput.SteeringLeftButton);
    const bool right = Held(bikeInput.SteeringRight, bikeInput.SteeringRightButton);
    const float d = left ? -1.0f : 1.0f;
    isDoingBurnout_ = throttle && reverse && frontWheelIsGrounded && rearWheelIsGrounded;
    // Spinning on the spot also needs a steering input and a bike that is nearly still. Left wins
    // when both sides are held.
    isBournoutRotating = throttle && reverse && (left || right) && Speed() < 1;
    if (!isDoingBurnout_) return;

    // Holds the bike against its own rear wheel. HandleAccelerationAndReverse leaves early during
    // a burnout, so the brake has to be applied here.
    ApplyBrake();
    isApplyingBrake = true;
    if (isBournoutRotating) {
        const float dt = Time::fixedDeltaTime;
        rotationDirection = d;
        // Eases the spin in from 0. A burnout without spinning sets it back to 0, so the next spin
        // builds up again.
        burnoutLerp = Mathf::MoveTowards(burnoutLerp, 1, dt * s.burnoutSmoothness);
        rotationAmount = s.burnoutRotationSpeed * dt;
        const BikeReferences& r = bikeReferences;
        // The front swings sideways while the bike spins.
        const float reach = Vector3::Distance(r.FrontWheel->position(), r.Rotator->position());
        // Replaces the velocity instead of adding to it, so the sideways speed does not pile up
        // from step to step. Steering left moves the bike to the Rotator's right.
        r.BikeRb->SetVelocity(r.Rotator->right() * (-rotationDirection) * reach * rotationAmount * burnoutLerp);
    } else {
        burnoutLerp = 0;
        rotationAmount = 0;
    }
}

void TorvaneBikeController::UpdateGearShift() {
    const float speed = Speed();
    // gearSpeeds must rise, since the loop stops at the first speed not exceeded. With the default
    // list, 100 passes 40 and 80 but not 120, which gives gear 2.
    for (size_t i = 0; i < gearSpeeds.size() && speed > static_cast<float>(gearSpeeds[i]); ++i)
        currentGear = static_cast<int>(i) + 1;
    // currentGearTemp_ starts at 0, so the first step already makes this call.
    if (currentGearTemp_ != currentGear) SetCurrntGearProperty(currentGear);
}

void TorvaneBikeController::SetCurrntGearProperty(int gear) {
    // Stored first, so that a change is handled once even when the conditions below turn it down.
    currentGearTemp_ = gear;
    AudioSource* shift = bikeAudio.gearShiftSound.Get();
    const bool throttle = Held(bikeInput.Accelerate, bikeInput.AccelerateButton);
    // A shift sound that is still playing holds back the event, the sound and the drive cut; the
    // gear itself has changed all the same.
    if (throttle && localBikeVelocity_.z > 0 && !(shift && shift->isPlaying()) && bikeIsGrounded) {
        bikeEvents.OnGearChange.Invoke();
        if (shift) shift->Play();
        StartCoroutine(shiftingGear());
    }
    if (bikeAudio.engineSound) bikeAudio.engineSound->volume = 0.5f;
}

Routine TorvaneBikeController::shiftingGear() {
    // A short drive cut at each shift under throttle.
    canAccelerate = false;
    // HandleAccelerationAndReverse is skipped meanwhile, which at a 0.02 s step is about 15 steps.
    co_await WaitForSeconds{0.3f};
    canAccelerate = true;
}

}  // namespace Torvane
