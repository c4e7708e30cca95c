/*
 * Runs the rig in two passes per frame. Update reads input into the orbit angles and smooths speed
 * and lens angle; LateUpdate then poses the rig for the current mode, after the vehicle has moved.
 * Mode changes just write cameraMode, and LateUpdate compares it with lastCameraMode to run
 * ResetCamera, which does the parenting and clears leftovers. Taking a target gathers its body and
 * mounts and resets the view too. Hits and size fitting work from outside this loop by changing
 * values that the chase view reads.
 */
#include "cameras/VehicleFollowCamera.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "cameras/CameraOrbitInput.h"
#include "control/TouchRegionInput.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicles/CameraMounts.h"
#include "platform/vehicles/FollowCameraSettings.h"
#include "platform/vehicles/VehicleBounds.h"

namespace {
// Must match the number of CameraMode values, which run from 0 without gaps, because integers
// below it are cast to the enum.
constexpr int kModeCount = 6;

// Compares the squared length, so this means shorter than 0.00001.
bool NearZero(Vector3 v) { return v.sqrMagnitude() < 1e-10f; }

// The first solid hit between two points that is not part of `ignore`.
bool FirstSolidHit(Vector3 from, Vector3 to, int mask, const Transform* ignore, RaycastHit& out) {
    // Kept between calls to reuse its storage. The chosen hit is copied out, so a later call
    // cannot change it.
    static std::vector<RaycastHit> hits;
    const Vector3 d = to - from;
    // Points closer than 0.0001 give no usable ray direction.
    if (d.sqrMagnitude() < 1e-8f) return false;
    Physics::RaycastAll(from, d, hits, d.magnitude(), mask, QueryTriggerInteraction::Ignore);
    for (const RaycastHit& h : hits) {
        const Transform* t = h.collider ? h.collider->transform() : h.transform;
        // The rays start inside the vehicle, so its own colliders would otherwise count as the
        // obstacle.
        if (t && ignore && t->IsChildOf(ignore)) continue;
        out = h;
        return true;
    }
    return false;
}
}  // namespace

Transform* VehicleFollowCamera::followed() const {
    GameObject* target = targetObject();
    return target ? target->transform() : nullptr;
}

void VehicleFollowCamera::Awake() {
    if (!thisCam) thisCam = Ref<Camera>(GetComponentInChildren<Camera>(true));
    // An existing child of this name is reused, so aim code can be wired to it beforehand.
    Transform* existing = transform()->Find("Camera Direction");
    aimDirection_ = Ref<Transform>(existing ? existing : GameObject::Create("Camera Direction", transform())->transform());
}

void VehicleFollowCamera::UpdateAimDirection() {
    if (!aimDirection_) return;
    // The chase view aims along its heading and orbit; the other views along the lens.
    const Quaternion look = cameraMode == CameraMode::TPS ? currentRotation * orbitRotation
                            : thisCam                     ? thisCam->transform()->rotation()
                                                          : transform()->rotation();
    aimDirection_->SetRotation(look);
}

void VehicleFollowCamera::OnEnable() {
    if (OnCameraSpawned.HasListeners()) OnCameraSpawned.Raise(gameObject());
    // Enabling takes the present target again, which finds its mounts afresh and resets the view.
    SetTarget(targetObject());
}

void VehicleFollowCamera::SetTarget(GameObject* vehicle) {
    if (!TakeTarget(vehicle)) {
        // Clearing the body matters: LateUpdate returns early without one, so the rig holds still
        // until a usable target arrives.
        playerRigid = {};
        return;
    }
    TargetSetup();
}

void VehicleFollowCamera::RemoveTarget() {
    // In a hood or wheel view the rig is a child of the vehicle, and would be destroyed or hidden
    // along with it if it stayed attached.
    transform()->SetParent(nullptr);
    TakeTarget(nullptr);
    playerRigid = {};
}

// The mounts have to be found before ResetCamera, which asks ModeAvailable whether the current
// view still exists on this vehicle. The hood and wheel cameras come from the vehicle itself, the
// fixed and cinematic ones from the scene.
void VehicleFollowCamera::TargetSetup() {
    GameObject* target = targetObject();
    if (!target) return;
    if (TPSAutoFocus) AutoFocus();
    Rigidbody* body = target->GetComponent<Rigidbody>();
    playerRigid = Ref<Rigidbody>(body ? body : target->GetComponentInChildren<Rigidbody>());
    hoodCam = Ref<HoodCamera>(target->GetComponentInChildren<HoodCamera>(true));
    wheelCam = Ref<WheelCamera>(target->GetComponentInChildren<WheelCamera>(true));
    fixedCam = Ref<FixedCamera>(FindObjectOfType<FixedCamera>(true));
    cinematicCam = Ref<CinematicCamera>(FindObjectOfType<CinematicCamera>(true));
    sinceTarget_ = 0;
    // Both headings start at the vehicle's, so no turn is left over from the previous target.
    currentRotation = wantedRotation = followed()->rotation();
    ResetCamera();
    UpdateAimDirection();
}

// A mode needs its switch on and, for the mounted views, a live mount. ResetCamera and both
// ChangeCamera overloads rely on this before the mount is dereferenced.
bool VehicleFollowCamera::ModeAvailable(CameraMode mode) const {
    switch (mode) {
        case CameraMode::TPS: return true;
        case CameraMode::FPS: return useHoodCameraMode && hoodCam;
        case CameraMode::WHEEL: return useWheelCameraMode && wheelCam;
        case CameraMode::FIXED: return useFixedCameraMode && fixedCam;
        case CameraMode::CINEMATIC: return useCinematicCameraMode && cinematicCam;
        case CameraMode::TOP: return useTopCameraMode;
    }
    return false;
}

void VehicleFollowCamera::Mount(Transform* mount, float fieldOfView) {
    // The false drops the world pose, and the two lines below zero the local one, so the rig sits
    // exactly on the mount.
    transform()->SetParent(mount, false);
    transform()->SetLocalPosition(Vector3::zero());
    transform()->SetLocalRotation(Quaternion::identity());
    targetFieldOfView = fieldOfView;
}

// Undoes what any view may have left behind, then sets up the current one. It runs for each new
// target and after a mode change.
void VehicleFollowCamera::ResetCamera() {
    // Tracking stops here for every mode; the FIXED case below turns it on again.
    if (fixedCam) fixedCam->canTrackNow = false;
    TPSTiltAngle = 0;
    collisionPos = Vector3::zero();
    collisionRot = Quaternion::identity();
    if (thisCam) {
        thisCam->transform()->SetLocalPosition(Vector3::zero());
        thisCam->transform()->SetLocalRotation(Quaternion::identity());
        thisCam->orthographic = false;
    }
    if (pivot) {
        pivot->SetLocalPosition(collisionPos);
        pivot->SetLocalRotation(collisionRot);
    }
    // The start rotation is pitch in x and yaw in y, hence the crossed assignment. It is zeroed
    // after use, so later resets start from a centred orbit.
    orbitX = TPSStartRotation.y;
    orbitY = TPSStartRotation.x;
    if (!NearZero(TPSStartRotation)) TPSStartRotation = Vector3::zero();

    // A view whose mount has gone (another vehicle, a scene without it) falls back to the chase view.
    if (!ModeAvailable(cameraMode)) cameraMode = lastCameraMode = CameraMode::TPS;
    GameObject* target = targetObject();
    switch (cameraMode) {
        case CameraMode::TPS:
            transform()->SetParent(nullptr);
            targetFieldOfView = TPSMinimumFOV;
            break;
        case CameraMode::FPS:
            Mount(hoodCam->transform(), hoodCameraFOV);
            hoodCam->FixShake();
            break;
        case CameraMode::WHEEL: Mount(wheelCam->transform(), wheelCameraFOV); break;
        case CameraMode::FIXED:
            Mount(fixedCam->transform(), 60);
            fixedCam->target = Ref<Transform>(followed());
            fixedCam->canTrackNow = true;
            fixedCam->ChangePosition();  // start beside the road ahead, not wherever it was left
            break;
        case CameraMode::CINEMATIC:
            // The target is set before mounting, and a pivot on the cinematic camera is preferred
            // to its own transform.
            cinematicCam->target = Ref<Transform>(followed());
            Mount(cinematicCam->pivot ? cinematicCam->pivot.Get() : cinematicCam->transform(), 30);
            break;
        case CameraMode::TOP:
            transform()->SetParent(nullptr);
            // The top view uses one number both as orthographic size and as lens angle, so it
            // works with either projection.
            targetFieldOfView = minimumOrtSize;
            if (pivot) {
                pivot->SetLocalPosition(Vector3::zero());
                pivot->SetLocalRotation(Quaternion::identity());
            }
            if (target) {
                targetPosition = followed()->position() + followed()->forward() * distanceOffset;
                transform()->SetPosition(followed()->position());
            }
            break;
    }
}

void VehicleFollowCamera::ChangeCamera() {
    // TPS is always there, so this ends within one round.
    for (int tries = 0; tries <= kModeCount; ++tries) {
        // Wraps from 5 back to 0. From 0 with no hood mount but a wheel mount, 1 is refused and 2
        // is taken.
        cameraSwitchCount = cameraSwitchCount >= kModeCount - 1 ? 0 : cameraSwitchCount + 1;
        if (ModeAvailable(static_cast<CameraMode>(cameraSwitchCount))) break;
    }
    // The rig is not moved here; LateUpdate notices the new mode and resets.
    cameraMode = static_cast<CameraMode>(cameraSwitchCount);
}

void VehicleFollowCamera::ChangeCamera(int mode) {
    if (mode < 0 || mode >= kModeCount || !ModeAvailable(static_cast<CameraMode>(mode))) {
        Debug::LogWarning("Camera mode " + std::to_string(mode) + " is not available here, using the chase view");
        mode = 0;
    }
    cameraMode = static_cast<CameraMode>(mode);
    // Keeps the cycling counter in step, so the next ChangeCamera() goes on from this mode.
    cameraSwitchCount = mode;
}

void VehicleFollowCamera::OnDrag(Vector2 pointerDelta) {
    // At orbitXSpeed 50, a drag of 100 pixels turns the view by 5 degrees.
    orbitX += pointerDelta.x * orbitXSpeed / 1000;
    orbitY -= pointerDelta.y * orbitYSpeed / 1000;
    orbitResetTimer = 0;
}

void VehicleFollowCamera::OnDrag(float x, float y) {
    // Region deltas are already scaled, so the divisor is smaller: a delta of 1 at speed 50 turns
    // 5 degrees.
    orbitX += x * orbitXSpeed / 10;
    orbitY -= y * orbitYSpeed / 10;
    orbitResetTimer = 0;
}

void VehicleFollowCamera::Update() {
    GameObject* lens = thisCam ? thisCam->gameObject() : nullptr;
    if (!isRendering) {
        // The lens object is switched off, not the rig, so this Update keeps running and can
        // switch it on again.
        if (lens && lens->activeSelf()) lens->SetActive(false);
        return;
    }
    if (lens && !lens->activeSelf()) lens->SetActive(true);
    ReadInputs();
    GameObject* target = targetObject();
    if (!target) return;
    const float dt = Time::deltaTime;
    // A 0.02 s frame closes 10% of the gap; the clamp keeps a long frame from overshooting.
    const float k = Mathf::Clamp01(dt * 5);
    playerSpeed = Mathf::Lerp(playerSpeed, TargetSpeed(), k);
    // In the vehicle's own axes x is sideways slip, which the chase view turns into tilt.
    if (playerRigid) playerVelocity = followed()->InverseTransformDirection(playerRigid->velocity());
    if (thisCam) thisCam->fieldOfView = Mathf::Lerp(thisCam->fieldOfView, targetFieldOfView, k);
}

void VehicleFollowCamera::ReadInputs() {
    const FollowCameraSettings& settings = FollowCameraSettings::Shared();
    // A drag on a region takes over from free mouse look, or the mouse would count twice.
    const bool regionDrag = (dragRegion && dragRegion->isDragging()) || (lookRegion && lookRegion->isTouching());
    if (settings.inputMode == 0) {
        if (Input::GetKeyDown(settings.changeCameraKey)) ChangeCamera();
        if (!regionDrag) {
            // Mouse movement is already an amount per frame, so no frame time is applied. At speed
            // 50 one axis unit gives one degree.
            orbitX += Input::GetAxis(settings.aimAxisX) * orbitXSpeed * 0.02f;
            orbitY += Input::GetAxis(settings.aimAxisY) * orbitYSpeed * -0.02f;
        }
    }
    // The right stick turns the view at a rate; a thumb drags it.
    const float dt = Time::deltaTime;
    // A fully held stick at 120 degrees per second adds 2.4 degrees in a 0.02 s frame.
    orbitX += Input::GetAxis("Look X") * stickSpeed * dt;
    orbitY -= Input::GetAxis("Look Y") * stickSpeed * dt;
    if (dragRegion && dragRegion->delta().sqrMagnitude() > 0) OnDrag(dragRegion->delta());
    if (lookRegion && (lookRegion->DeltaX() != 0 || lookRegion->DeltaY() != 0))
        OnDrag(lookRegion->DeltaX(), lookRegion->DeltaY());
}

void VehicleFollowCamera::LateUpdate() {
    GameObject* target = targetObject();
    // The view methods below use the target unchecked and depend on this test.
    if (!target || !playerRigid || !target->activeInHierarchy()) return;
    switch (cameraMode) {
        case CameraMode::TPS:
            // The pose uses the orbit rotation from the previous frame; Orbit then eases it for
            // the next one.
            TPS();
            if (useOrbitInTPSCameraMode) Orbit();
            break;
        case CameraMode::FPS:
            Hood();
            if (useOrbitInHoodCameraMode) Orbit();
            break;
        case CameraMode::WHEEL: Wheel(); break;
        case CameraMode::FIXED: Fixed(); break;
        case CameraMode::CINEMATIC: Cinematic(); break;
        case CameraMode::TOP: Top(); break;
    }
    UpdateAimDirection();
    // Comes after the views because Wheel and Cinematic may drop back to the chase view, which
    // then resets in this same frame.
    if (cameraMode != lastCameraMode) ResetCamera();
    lastCameraMode = cameraMode;
    autoChangeCameraTimer += Time::deltaTime;
    if (autoChangeCameraTimer > 10 && useAutoChangeCamera) {
        autoChangeCameraTimer = 0;
        // Falls after the comparison above, so the reset for this change happens in the next
        // LateUpdate.
        ChangeCamera();
    }
}

void VehicleFollowCamera::TPS() {
    Transform* target = followed();
    const float dt = Time::deltaTime;
    const int seen = TargetDirection();
    // Turning between forward and reverse swings the view round, so a leftover orbit would point
    // the wrong way and is cleared.
    if (seen != lastDirection) {
        direction = seen;
        orbitX = orbitY = 0;
    }
    lastDirection = seen;

    // The heading eases exponentially: damping 5 at a 0.02 s frame closes 1 - e^-0.1, about 9.5%
    // of the gap, and a long frame cannot overshoot.
    wantedRotation = target->rotation();
    if (TPSAutoReverse && direction != 1) wantedRotation = wantedRotation * Quaternion::AngleAxis(180, Vector3::up());
    // A new target gets the view behind it at once instead of a sweep from wherever it was.
    currentRotation = sinceTarget_ > 1 ? Quaternion::Lerp(currentRotation, wantedRotation, 1 - std::exp(-TPSRotationDamping * dt))
                                       : wantedRotation;
    sinceTarget_ += dt;

    const float v = playerVelocity.x;
    // Grows with sideways speed: 5 m/s with the default values gives 2 * 15 * -1 * 0.1 = -3
    // degrees. From 25 m/s it reaches 15, where the clamp below holds it.
    TPSTiltAngle = TPSTiltMultiplier * TPSTiltMaximum * Mathf::Clamp(-v, -1.0f, 1.0f) * std::min(std::fabs(v) / 50, 1.0f);

    const float kmh = playerRigid ? playerRigid->velocity().magnitude() * 3.6f : 0.0f;
    // Height drops by up to a quarter at 100 km/h, from 2 to 1.5 by default. Up is the world's, so
    // a rolling vehicle does not tip the camera.
    targetPosition = target->position() - (currentRotation * orbitRotation) * Vector3::forward() * TPSDistance +
                     Vector3::up() * TPSHeight * (1 - 0.25f * std::min(kmh / 100, 1.0f));
    transform()->SetPosition(targetPosition);

    Vector3 aim = target->position();
    if (!NearZero(TPSOffset)) aim += target->rotation() * TPSOffset;
    transform()->LookAt(aim);
    // Shifting after LookAt keeps the viewing direction, so the vehicle moves off centre in the
    // picture.
    transform()->SetPosition(transform()->position() + transform()->right() * TPSOffsetX + transform()->up() * TPSOffsetY);

    // Pitch flattens with speed, from 7 degrees at rest to 5.25 at 100 km/h; reversing keeps it
    // full.
    const float f = playerSpeed < 0 ? 1 : 1 - 0.25f * std::min(playerSpeed / 100, 1.0f);
    transform()->SetRotation(transform()->rotation() *
                             Quaternion::Euler(TPSPitchAngle * f, 0,
                                               TPSYawAngle + Mathf::Clamp(-TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum)));

    // The kick fades at rate 5 while the pivot chases it at rate 10, so a hit pushes the view out
    // quickly and lets it settle back without a jump.
    collisionPos = Vector3::Lerp(collisionPos, Vector3::zero(), Mathf::Clamp01(dt * 5));
    if (dt != 0) collisionRot = Quaternion::Lerp(collisionRot, Quaternion::identity(), dt * 5);
    if (pivot) {
        pivot->SetLocalPosition(Vector3::Lerp(pivot->localPosition(), collisionPos, Mathf::Clamp01(dt * 10)));
        pivot->SetLocalRotation(Quaternion::Lerp(pivot->localRotation(), collisionRot, dt * 10));
    }

    // With the defaults, 75 km/h gives 50 + 20 * 0.5 = 60 degrees.
    targetFieldOfView = TPSMinimumFOV + (TPSMaximumFOV - TPSMinimumFOV) * std::min(std::fabs(playerSpeed) / 150, 1.0f);
    // Has to come last, as it tests the finished position and may replace it.
    if (useOcclusion) PullInFrontOfOccluders();
}

void VehicleFollowCamera::Orbit() {
    const float dt = Time::deltaTime;
    orbitY = Mathf::Clamp(orbitY, minOrbitY, maxOrbitY);
    // Turns by one full circle leave the rotation as it was and keep the angle from growing
    // without limit.
    if (orbitX < -360) orbitX += 360;
    if (orbitX > 360) orbitX -= 360;
    orbitRotation = Quaternion::Lerp(orbitRotation, Quaternion::Euler(orbitY, orbitX, 0), orbitSmooth * dt);
    // A change in either angle restarts the wait of about two seconds before the view may
    // recentre.
    if (orbitX != oldOrbitX) {
        oldOrbitX = orbitX;
        orbitResetTimer = 2;
    }
    if (orbitY != oldOrbitY) {
        oldOrbitY = orbitY;
        orbitResetTimer = 2 - dt;
    } else if (orbitResetTimer > 0) {
        orbitResetTimer -= dt;
    }
    // Recentring also needs 25 km/h forward, so a parked or reversing vehicle can be looked at
    // freely.
    if (orbitReset && orbitResetTimer <= 0 && playerSpeed >= 25) orbitX = orbitY = 0;
}

void VehicleFollowCamera::Hood() {
    Transform* target = followed();
    // Only rotation is eased; the position follows from being a child of the hood mount.
    transform()->SetRotation(Quaternion::Lerp(transform()->rotation(), target->rotation() * orbitRotation, Time::deltaTime * 50));
}

void VehicleFollowCamera::Wheel() {
    if (useOcclusion && TargetHidden()) cameraMode = CameraMode::TPS;
}

void VehicleFollowCamera::Fixed() {
    // Detached so that it stays at the roadside when its parent moves. The rig, mounted on it,
    // goes along.
    if (fixedCam->transform()->parent()) fixedCam->transform()->SetParent(nullptr);
    if (useOcclusion && TargetHidden()) fixedCam->ChangePosition();
}

void VehicleFollowCamera::Cinematic() {
    if (cinematicCam->transform()->parent()) cinematicCam->transform()->SetParent(nullptr);
    // Read every frame, so the cinematic camera can zoom; this replaces the 30 set on mounting.
    targetFieldOfView = cinematicCam->targetFieldOfView;
    if (useOcclusion && TargetHidden()) cameraMode = CameraMode::TPS;
}

void VehicleFollowCamera::Top() {
    Transform* target = followed();
    if (thisCam && useOrthoForTopCamera) thisCam->orthographic = true;
    const float c = std::min(std::fabs(playerSpeed) / 100, 1.0f);
    // Looks further ahead with speed: at 50 km/h the default gives 5 units, and the size below
    // becomes 15.
    distanceOffset = maximumZDistanceOffset * c;
    const float size = minimumOrtSize + (maximumOrtSize - minimumOrtSize) * c;
    targetFieldOfView = size;
    if (thisCam) thisCam->orthographicSize = size;
    targetPosition = target->position() + target->rotation() * Vector3::forward() * distanceOffset;
    transform()->SetPositionAndRotation(targetPosition, Quaternion::Euler(topCameraAngle));
    // Backs the lens away along its own line of sight, leaving the rig on the point it looks at.
    if (pivot) pivot->SetLocalPosition(Vector3(0, 0, -topCameraDistance));
}

void VehicleFollowCamera::PullInFrontOfOccluders() {
    // From the point the view keeps in sight, so a tall vehicle is seen over, not under.
    Transform* target = followed();
    const Vector3 from = target->position() + (NearZero(TPSOffset) ? Vector3::zero() : target->rotation() * TPSOffset);
    RaycastHit hit;
    // The extra 0.2 along the surface normal keeps the lens from sitting in the wall.
    if (FirstSolidHit(from, transform()->position(), occlusionLayerMask, targetObject()->transform(), hit))
        transform()->SetPosition(hit.point + hit.normal * 0.2f);
}

bool VehicleFollowCamera::TargetHidden() const {
    const Vector3 eye = thisCam ? thisCam->transform()->position() : transform()->position();
    RaycastHit hit;
    const FollowCameraSettings& shared = FollowCameraSettings::Shared();
    // The inverted mask leaves out the vehicle and traffic layers, so a passing car does not count
    // as hiding the target. The chase view uses occlusionLayerMask instead.
    return FirstSolidHit(followed()->position(), eye, ~((1 << shared.vehiclesLayer) | (1 << shared.trafficLayer)),
                         targetObject()->transform(), hit);
}

void VehicleFollowCamera::Collision(const ::Collision& collision) {
    if (!isActiveAndEnabled() || !isRendering || cameraMode != CameraMode::TPS || !TPSCollision) return;
    if (collision.contacts.empty()) return;
    const Vector3 n = collision.contacts.front().normal;
    // Scales by how far the surface is from level as the camera sees it: landing on ground fades
    // towards nothing, while a wall keeps the full speed.
    const Vector3 v = collision.relativeVelocity * (1 - std::fabs(Vector3::Dot(transform()->up(), n)));
    // Scrapes and light touches, under 5 m/s into the surface, give no kick.
    if (std::fabs(Vector3::Dot(n, v.normalized())) * v.magnitude() < 5) return;
    collisionVector = transform()->InverseTransformDirection(v) / 30;
    // A local z of 15 m/s becomes 0.5, which pushes back 2.5 units and pitches -5 degrees. Offsets
    // of repeated hits add up, while the rotation is replaced.
    collisionPos += collisionVector * -5;
    collisionRot = Quaternion::Euler(-10 * collisionVector.z, -10 * collisionVector.y, -10 * collisionVector.x);
    // A short zoom of at most 15 degrees: Update eases towards it until the next chase pass writes
    // its own angle.
    if (thisCam) targetFieldOfView = thisCam->fieldOfView - std::min(collision.relativeVelocity.magnitude(), 15.0f);
}

// ---- fitting the view to the vehicle's size ------------------------------------------------

namespace {
// The largest half-size, so a long or tall vehicle is judged by its longest side.
float Extent(const Bounds& b) { return std::max({b.extents.x, b.extents.y, b.extents.z}); }
}  // namespace

Routine VehicleFollowCamera::FitSize(float seconds, float distance, float height) {
    for (float left = seconds; left > 0; left -= Time::deltaTime) {
        // The step equals the frame time, so a gap shrinks by about e^-seconds: after 3 s some 5%
        // is left, and the values end near the goal, not on it.
        const float k = Mathf::Clamp01(Time::deltaTime);
        TPSDistance = Mathf::Lerp(TPSDistance, distance, k);
        TPSHeight = Mathf::Lerp(TPSHeight, height, k);
        co_await NextFrame{};
    }
}

void VehicleFollowCamera::StartFit(float seconds, float distance, float height) {
    // Two running fits would pull distance and height towards different goals, so the old one
    // stops first. On an inactive rig nothing starts and the present values stay.
    if (fitting_) StopCoroutine(fitting_);
    fitting_ = {};
    if (gameObject()->activeInHierarchy()) fitting_ = StartCoroutine(FitSize(seconds, distance, height));
}

void VehicleFollowCamera::AutoFocus() {
    GameObject* target = targetObject();
    const float e = target ? MaxBoundsExtent(*target) : 0.0f;
    // An extent of 2 gives distance 5.1 and height 1.5. Zero means no target or no measurable
    // size, and leaves the view as it is.
    if (e > 0) StartFit(3, 2.55f * e, 0.75f * e);
}

void VehicleFollowCamera::AutoFocus(const Bounds& bounds) {
    const float e = Extent(bounds);
    StartFit(3, 2.55f * e, 0.75f * e);
}

void VehicleFollowCamera::AutoFocus(const Bounds& b1, const Bounds& b2) {
    const float e1 = Extent(b1), e2 = Extent(b2);
    // The second box weighs more in distance and less in height: extents 2 and 4 give 5.1 + 11 =
    // 16.1 and 1.5 + 2.4 = 3.9.
    StartFit(3, 2.55f * e1 + 2.75f * e2, 0.75f * e1 + 0.6f * e2);
}

void VehicleFollowCamera::AutoFocus(const Bounds& b1, const Bounds& b2, const Bounds& b3) {
    const float e = Extent(b1) + Extent(b2) + Extent(b3);
    // Three boxes are summed as if in a row, and the larger move gets 5 s, which leaves under 1%
    // of the gap.
    StartFit(5, 2.75f * e, 0.6f * e);
}

void VehicleFollowCamera::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("cameraMode", [this] { return static_cast<int>(cameraMode); });
    // No field stores this, so the table gets a function that asks targetObject() when called.
    t.Show("hasTarget", [this] { return hasTarget(); });
    t("isRendering", isRendering);
    t("direction", direction);
    t("orbitX", orbitX);
    t("orbitY", orbitY);
    t("TPSDistance", TPSDistance);
    t("TPSHeight", TPSHeight);
    t("targetFieldOfView", targetFieldOfView);
    t.Copied(playerRigid);
    t.Copied(playerSpeed);
    t.Copied(playerVelocity);
    t.Copied(thisCam);
    t.Copied(pivot);
    t.Copied(cameraMode);
    t.Copied(lastCameraMode);
    t.Copied(useTopCameraMode);
    t.Copied(useHoodCameraMode);
    t.Copied(useOrbitInTPSCameraMode);
    t.Copied(useOrbitInHoodCameraMode);
    t.Copied(useWheelCameraMode);
    t.Copied(useFixedCameraMode);
    t.Copied(useCinematicCameraMode);
    t.Copied(useOrthoForTopCamera);
    t.Copied(useOcclusion);
    t.Copied(occlusionLayerMask);
    t.Copied(useAutoChangeCamera);
    t.Copied(autoChangeCameraTimer);
    t.Copied(topCameraAngle);
    t.Copied(distanceOffset);
    t.Copied(maximumZDistanceOffset);
    t.Copied(topCameraDistance);
    t.Copied(targetPosition);
    t.Copied(lastDirection);
    t.Copied(TPSRotationDamping);
    t.Copied(TPSTiltMaximum);
    t.Copied(TPSTiltMultiplier);
    t.Copied(TPSTiltAngle);
    t.Copied(TPSYawAngle);
    t.Copied(TPSPitchAngle);
    t.Copied(TPSOffsetX);
    t.Copied(TPSOffsetY);
    t.Copied(TPSAutoFocus);
    t.Copied(TPSAutoReverse);
    t.Copied(TPSCollision);
    t.Copied(TPSOffset);
    t.Copied(TPSStartRotation);
    t.Copied(TPSMinimumFOV);
    t.Copied(TPSMaximumFOV);
    t.Copied(hoodCameraFOV);
    t.Copied(wheelCameraFOV);
    t.Copied(minimumOrtSize);
    t.Copied(maximumOrtSize);
    t.Copied(cameraSwitchCount);
    t.Copied(hoodCam);
    t.Copied(wheelCam);
    t.Copied(fixedCam);
    t.Copied(cinematicCam);
    t.Copied(collisionVector);
    t.Copied(collisionPos);
    t.Copied(collisionRot);
    t.Copied(orbitRotation);
    t.Copied(minOrbitY);
    t.Copied(maxOrbitY);
    t.Copied(orbitXSpeed);
    t.Copied(orbitYSpeed);
    t.Copied(orbitSmooth);
    t.Copied(orbitReset);
    t.Copied(orbitResetTimer);
    t.Copied(oldOrbitX);
    t.Copied(oldOrbitY);
    t.Copied(currentRotation);
    t.Copied(wantedRotation);
    t.Copied(dragRegion);
    t.Copied(lookRegion);
    t.Copied(stickSpeed);
}
