#pragma once
// Per-car extras: head and brake lights, the chase-camera settings used while this car is
// driven, nitro, the menu spawn spot and the suspension height.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class CarController;
class CarEnterExit;

class VehicleComponents : public Behaviour {
    TT_COMPONENT(VehicleComponents)
    void ListFields(FieldTable& t) override;
    Ref<CarEnterExit> enterExit;
    Ref<GameObject> headLights, brakeLights;
    bool useCustomSetting = false;
    float cameraHeight = 2.6f, cameraDistance = 6.5f, cameraPitch = 9;
    float camerMinFov = 45, camerMaxFov = 55;
    Ref<CarController> carControl;
    Vector3 spawnPosInMenu;
    Ref<GameObject> nitroObj;

    void SpawnCarFromSpawnPoint();
    void SetSuspensionDistance(float distance);
    void PerformNitro(bool on);
    void SetHeadLights(bool on);

    void Start() override;
    void Update() override;
};
