#pragma once
// The chase camera of one bike: a set of virtual rigs, one active at a time, cycled by a key;
// the active rig shakes above a speed threshold and widens its view with speed.
#include <string>
#include <vector>

#include "cameras/VirtualCamera.h"
#include "platform/input/KeyCode.h"

namespace Torvane {

class TorvaneBikeController;

class CameraController : public Behaviour {
    TT_COMPONENT(CameraController)
    void ListFields(FieldTable& t) override;

    std::vector<Ref<VirtualCamera>> cameras;
    Ref<TorvaneBikeController> bikeController;
    float speedThresholdForShake = 50;
    float shakeAmplitude = 1.2f;
    float shakeFrequency = 2;
    KeyCode switchCameraKey = KeyCode::C;
    float minFOV = 60, maxFOV = 80;
    float FOV_smoother = 5;
    std::vector<Ref<CameraNoise>> cameraNoise;
    int currentCameraIndex = 0;
    bool isShaking = false;
    std::vector<Ref<Transform>> initialCameraFollowTargets, initialCameraLookAtTargets;
    float smoothFOV = 60;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetCameratarget(Transform* followTarget, Transform* lookAtTarget);
    void resetCameratarget();
    void SwitchCamera();

    static std::string RemovePrefix(const std::string& originalName, const std::string& prefix);

private:
    void UpdateShake(float bikeSpeed);
    void StopShake();
    void UpdateFOV(float bikeSpeed);
    VirtualCamera* Current() const;
};

}  // namespace Torvane
