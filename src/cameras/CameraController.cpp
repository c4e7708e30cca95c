/*
 * Each Update handles the switch key first, then shake, then field of view, so the last two act on
 * the newly chosen rig. Start builds lists parallel to cameras, holding each rig's noise and
 * original targets; resetCameratarget later restores those targets. All of them share
 * currentCameraIndex or the same slot numbers, so the order of cameras must not change after
 * Start.
 */
#include "cameras/CameraController.h"

#include <nlohmann/json.hpp>

#include "bike/TorvaneBikeController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace Torvane {

void CameraController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("currentCameraIndex", currentCameraIndex);
    t("isShaking", isShaking);
    t("smoothFOV", smoothFOV);
    t.Copied(cameras);
    t.Copied(bikeController);
    t.Copied(speedThresholdForShake);
    t.Copied(shakeAmplitude);
    t.Copied(shakeFrequency);
    t.Copied(switchCameraKey);
    t.Copied(minFOV);
    t.Copied(maxFOV);
    t.Copied(FOV_smoother);
    t.Copied(cameraNoise);
    t.Copied(initialCameraFollowTargets);
    t.Copied(initialCameraLookAtTargets);
}

// Searching backwards from position 0 can match only at the very start: "TorvaneX" without
// "Torvane" gives "X", while "MyTorvane" stays whole.
std::string CameraController::RemovePrefix(const std::string& originalName, const std::string& prefix) {
    return originalName.rfind(prefix, 0) == 0 ? originalName.substr(prefix.size()) : originalName;
}

void CameraController::Awake() {
    // Lives at the scene root so it does not ride along with the bike's transform.
    transform()->SetParent(nullptr);
    smoothFOV = 60;
    if (bikeController)
        gameObject()->name = "CameraController_" + RemovePrefix(bikeController->gameObject()->name, "Torvane");
}

void CameraController::Start() {
    const size_t n = cameras.size();
    cameraNoise.assign(n, nullptr);
    initialCameraFollowTargets.assign(n, nullptr);
    initialCameraLookAtTargets.assign(n, nullptr);
    for (size_t j = 0; j < n; ++j) {
        VirtualCamera* rig = cameras[j].Get();
        // An empty slot is skipped but keeps its place, so the lists still line up with cameras.
        if (!rig) continue;
        rig->gameObject()->SetActive(static_cast<int>(j) == currentCameraIndex);
        cameraNoise[j] = rig->GetComponent<CameraNoise>();
        initialCameraFollowTargets[j] = rig->follow;
        initialCameraLookAtTargets[j] = rig->lookAt;
    }
}

// Returns null for an index out of range as well as for an empty slot, so callers test just the
// pointer.
VirtualCamera* CameraController::Current() const {
    if (currentCameraIndex < 0 || currentCameraIndex >= static_cast<int>(cameras.size())) return nullptr;
    return cameras[static_cast<size_t>(currentCameraIndex)].Get();
}

void CameraController::Update() {
    if (Input::GetKeyDown(switchCameraKey)) SwitchCamera();
    TorvaneBikeController* bike = bikeController.Get();
    // Without a bike the speed is 0, which ends any shake and eases the view back to minFOV.
    const float speed = bike ? bike->localBikeVelocity().magnitude() : 0.0f;
    // A disabled bike does not shake the camera, however fast it moves. The isShaking test below
    // keeps StopShake from running every frame.
    if (bike && speed > speedThresholdForShake && bike->isActiveAndEnabled())
        UpdateShake(speed);
    else if (isShaking)
        StopShake();
    UpdateFOV(speed);
}

void CameraController::SwitchCamera() {
    if (cameras.empty()) return;
    if (VirtualCamera* rig = Current()) rig->gameObject()->SetActive(false);
    // Wraps round after the last rig: with two rigs the index goes 0, 1, 0.
    currentCameraIndex = (currentCameraIndex + 1) % static_cast<int>(cameras.size());
    if (VirtualCamera* rig = Current()) rig->gameObject()->SetActive(true);
    // Clears the noise on the rig being left, so it does not come back shaking. At high speed,
    // UpdateShake starts the new rig's shake in the same Update.
    StopShake();
}

void CameraController::UpdateShake(float bikeSpeed) {
    isShaking = true;
    if (currentCameraIndex < 0 || currentCameraIndex >= static_cast<int>(cameraNoise.size())) return;
    CameraNoise* noise = cameraNoise[static_cast<size_t>(currentCameraIndex)].Get();
    if (!noise) return;
    const float maxSpeed = bikeController->bikeSettings.maxSpeed;
    // Shake grows from nothing at the threshold to full at maxSpeed. With 75 and 100, a speed of
    // 90 gives t = 0.6 and an amplitude of 1.2 * 0.6 = 0.72. Equal limits would divide by zero, so
    // they give 0.
    const float t = maxSpeed == speedThresholdForShake
                        ? 0.0f
                        : Mathf::Clamp01((bikeSpeed - speedThresholdForShake) / (maxSpeed - speedThresholdForShake));
    noise->amplitudeGain = shakeAmplitude * t;
    noise->frequencyGain = shakeFrequency * t;
}

void CameraController::StopShake() {
    isShaking = false;
    for (auto& noise : cameraNoise)
        if (noise) {
            noise->amplitudeGain = 0;
            noise->frequencyGain = 0;
        }
}

void CameraController::UpdateFOV(float bikeSpeed) {
    const float maxSpeed = bikeController ? bikeController->bikeSettings.maxSpeed : 0.0f;
    const float t = maxSpeed == 0 ? 0.0f : Mathf::Clamp01(bikeSpeed / maxSpeed);
    // At half of maxSpeed the goal is 70 with the default limits, and a 0.02 s frame covers a
    // tenth of the gap. The rigs share smoothFOV, so switching does not make the zoom jump.
    smoothFOV = Mathf::Lerp(smoothFOV, minFOV + t * (maxFOV - minFOV), Mathf::Clamp01(Time::deltaTime * FOV_smoother));
    if (VirtualCamera* rig = Current()) rig->lens.fieldOfView = smoothFOV;
}

// Gives every rig the same pair of targets, inactive ones included. The originals stay in the
// lists from Start.
void CameraController::SetCameratarget(Transform* followTarget, Transform* lookAtTarget) {
    for (auto& rig : cameras)
        if (rig) {
            rig->follow = followTarget;
            rig->lookAt = lookAtTarget;
        }
    StopShake();
}

void CameraController::resetCameratarget() {
    // The second bound covers a call before Start, when no originals are stored and the rigs keep
    // their targets.
    for (size_t j = 0; j < cameras.size() && j < initialCameraFollowTargets.size(); ++j)
        if (VirtualCamera* rig = cameras[j].Get()) {
            rig->follow = initialCameraFollowTargets[j];
            rig->lookAt = initialCameraLookAtTargets[j];
        }
    StopShake();
}

}  // namespace Torvane
