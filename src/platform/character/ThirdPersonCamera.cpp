/*
 * Keeps yaw, pitch and distance as the camera's state and rebuilds its pose from them after the
 * target has moved. LateUpdate adds look input, may swing the yaw behind the target, eases the
 * zoom and calls Place, which handles walls and smoothing. Place also records the target's
 * position, which the next frame uses to detect a teleport and the direction of travel.
 */
#include "platform/character/ThirdPersonCamera.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

void ThirdPersonCamera::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("yaw", yaw_);
    t.Show("pitch", pitch_);
    t("autoBehindTarget", autoBehindTarget);
    t.Show("aiming", aiming_);
    t.Show("scoped", scoped_);
    t.Copied(target);
    t.Copied(distance);
    t.Copied(pivotHeight);
    t.Copied(shoulderOffset);
    t.Copied(minPitch);
    t.Copied(maxPitch);
    t.Copied(mouseSensitivity);
    t.Copied(lookSensitivity);
    t.Copied(stickSpeed);
    t.Copied(mouseLookButton);
    t.Copied(behindDelay);
    t.Copied(behindSpeed);
    t.Copied(smoothTime);
    t.Copied(occlusionMask);
    t.Copied(aimDistance);
    t.Copied(aimFieldOfView);
    t.Copied(scopeFieldOfView);
    t.Copied(zoomSpeed);
    t.Copied(teleportDistance);
}

void ThirdPersonCamera::Start() {
    if (auto* cam = GetComponent<Camera>()) baseFieldOfView_ = cam->fieldOfView;
    currentDistance_ = distance;
    SnapBehind();
}

void ThirdPersonCamera::SnapBehind() {
    if (!target) return;
    // Only yaw and the idle timer are reset; pitch and zoom distance carry over.
    yaw_ = target->eulerAngles().y;
    idle_ = 0;
    Place(true);
}

void ThirdPersonCamera::LateUpdate() {
    if (!target) return;
    // A teleported target (placed at a level start, respawned) gets the camera at once.
    if (Vector3::Distance(target->position(), lastTarget_) > teleportDistance) {
        SnapBehind();
        return;
    }
    // Unscaled time keeps the camera responsive while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime;
    float dx = 0, dy = 0;
    if (mouseLookButton < 0 || Input::GetMouseButton(mouseLookButton)) {
        dx += Input::GetAxis("Mouse X") * mouseSensitivity;
        dy += Input::GetAxis("Mouse Y") * mouseSensitivity;
    }
    // Touch drags arrive as deltas on "Look X/Y"; so does the stick, as a rate.
    const float lx = Input::GetAxis("Look X"), ly = Input::GetAxis("Look Y");
    // A touch delta is already per frame, while a stick rate must be scaled by time: a full stick
    // at 60 frames per second turns 160 / 60, about 2.7 degrees.
    const float lookScale = Input::touchCount() > 0 ? lookSensitivity : stickSpeed * dt;
    dx += lx * lookScale;
    dy += ly * lookScale;
    const bool looking = Mathf::Abs(dx) + Mathf::Abs(dy) > 1e-4f;
    yaw_ += dx;
    pitch_ = Mathf::Clamp(pitch_ - dy, minPitch, maxPitch);
    idle_ = looking ? 0 : idle_ + dt;

    const Vector3 moved = target->position() - lastTarget_;
    if (autoBehindTarget && idle_ > behindDelay && Vector3(moved.x, 0, moved.z).sqrMagnitude() > 1e-6f) {
        // Judged by the way the target travels, not by where it has turned so far.
        const float travel = Mathf::Atan2(moved.x, moved.z) * Mathf::Rad2Deg;
        // DeltaAngle handles the wrap: yaw 350 and travel 20 differ by 30, so the camera swings.
        // Walking straight back differs by 180, so it stays.
        if (Mathf::Abs(Mathf::DeltaAngle(yaw_, travel)) < behindWithin) {
            const float turn = Mathf::DeltaAngle(yaw_, target->eulerAngles().y);
            // Caps the swing at 2 degrees per frame at 60 frames per second with the default
            // speed.
            yaw_ += Mathf::Clamp(turn, -behindSpeed * dt, behindSpeed * dt);
        }
    }
    // Aiming and scoping pull in and narrow the view; both ease back when released.
    const float k = Mathf::Clamp01(zoomSpeed * dt);
    currentDistance_ = Mathf::Lerp(currentDistance_ < 0 ? distance : currentDistance_,
                                   aiming_ || scoped_ ? aimDistance : distance, k);
    if (auto* cam = GetComponent<Camera>(); cam && baseFieldOfView_ > 0) {
        // Scoping wins over aiming when both are on.
        const float fov = scoped_ ? scopeFieldOfView : aiming_ ? aimFieldOfView : baseFieldOfView_;
        cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, fov, k);
    }
    Place(false);
}

void ThirdPersonCamera::Place(bool instant) {
    const Quaternion look = Quaternion::Euler(pitch_, yaw_, 0);
    const Vector3 pivot = target->position() + Vector3(0, pivotHeight, 0) + look * Vector3(shoulderOffset, 0, 0);
    const float reach = currentDistance_ < 0 ? distance : currentDistance_;
    Vector3 wanted = pivot - look * Vector3::forward() * reach;
    // Pull in front of anything solid between the pivot and the camera (not the target itself).
    Physics::RaycastAll(pivot, wanted - pivot, hits_, reach, occlusionMask, QueryTriggerInteraction::Ignore);
    // Relies on hits ordered near to far, since the first one not belonging to the target sets the
    // camera's place.
    for (const RaycastHit& h : hits_) {
        if (h.transform && h.transform->IsChildOf(target.Get())) continue;
        // The offset along the normal keeps the camera 0.2 off the surface.
        wanted = h.point + h.normal * 0.2f;
        break;
    }
    const Vector3 at = instant ? wanted : Vector3::SmoothDamp(transform()->position(), wanted, velocity_, smoothTime,
                                                              Mathf::Infinity, Time::unscaledDeltaTime);
    // Clears leftover smoothing speed so that the next smoothed frame does not drift on from
    // before the snap.
    if (instant) velocity_ = Vector3::zero();
    // Looks from the smoothed position, so the pivot stays centred even while the camera lags
    // behind.
    transform()->SetPositionAndRotation(at, Quaternion::LookRotation(pivot - at));
    lastTarget_ = target->position();
}
