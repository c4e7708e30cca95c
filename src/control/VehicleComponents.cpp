/*
 * Holds one car's own settings and applies them: Update copies the camera values to the active
 * player camera during a drive, while the other methods act once when called. Start looks up the
 * CarEnterExit on the same object, and without it Update does nothing.
 */
#include "control/VehicleComponents.h"

#include "control/CarEnterExit.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarSceneManager.h"

void VehicleComponents::Start() { enterExit = Ref<CarEnterExit>(GetComponent<CarEnterExit>()); }

void VehicleComponents::Update() {
    if (!enterExit || !enterExit->isPlayerInCar || !useCustomSetting) return;
    // The camera belongs to whichever car is active, so a car whose controller is off must not
    // write to it.
    if (!carControl || !carControl->isActiveAndEnabled()) return;
    CarCamera* cam = CarSceneManager::activePlayerCamera();
    if (!cam) return;
    // Copied every frame, so a field changed during the drive takes effect at once.
    cam->height = cameraHeight;
    cam->distance = cameraDistance;
    cam->pitch = cameraPitch;
    cam->minFov = camerMinFov;
    cam->maxFov = camerMaxFov;
}

void VehicleComponents::SpawnCarFromSpawnPoint() { transform()->SetPosition(spawnPosInMenu); }

// Gives the same distance to each wheel present and skips empty slots.
void VehicleComponents::SetSuspensionDistance(float distance) {
    if (!carControl) return;
    for (auto& w : carControl->wheels)
        if (w) w->suspensionDistance = distance;
}

void VehicleComponents::PerformNitro(bool on) {
    if (nitroObj) nitroObj->SetActive(on);
}

void VehicleComponents::SetHeadLights(bool on) {
    if (headLights) headLights->SetActive(on);
}

void VehicleComponents::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(enterExit);
    t.Copied(headLights);
    t.Copied(brakeLights);
    t.Copied(useCustomSetting);
    t.Copied(cameraHeight);
    t.Copied(cameraDistance);
    t.Copied(cameraPitch);
    t.Copied(camerMinFov);
    t.Copied(camerMaxFov);
    t.Copied(carControl);
    t.Copied(spawnPosInMenu);
    t.Copied(nitroObj);
}
