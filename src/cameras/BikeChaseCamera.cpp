/*
 * Assembles the camera objects in code: an inactive root holding the controller, one child per rig
 * spec, and activation once everything is linked. The bike must not be null and its maxSpeed must
 * already be set, since the shake threshold is worked out here once.
 */
#include "cameras/BikeChaseCamera.h"

#include "bike/TorvaneBikeController.h"
#include "cameras/CMTouchInputProvider.h"
#include "cameras/CameraController.h"
#include "platform/render/Camera.h"

namespace Torvane {

CameraController* BikeChaseCamera::Build(TorvaneBikeController* bike) {
    GameObject* root = GameObject::Create("CameraController");
    // Inactive during assembly so the controller does not start half-built: its Awake uses
    // bikeController for the object's name, and its Start sizes its lists from cameras.
    root->SetActive(false);
    auto* controller = root->AddComponent<CameraController>();
    controller->bikeController = bike;
    // Shake only in the last quarter of the speed range.
    controller->speedThresholdForShake = bike->bikeSettings.maxSpeed * 0.75f;
    Transform* target = bike->bikeReferences.Rotator.Get();

    struct RigSpec {
        const char* name;
        Vector3 offset;
        Vector3 lookOffset;
    };
    for (const RigSpec& spec : {RigSpec{"ChaseCam", {0, 1.9f, -4.5f}, {0, 1.0f, 0}},
                                RigSpec{"LowCam", {0, 1.1f, -3.4f}, {0, 0.8f, 1.5f}}}) {
        GameObject* rigObject = GameObject::Create(spec.name, root->transform());
        auto* cam = rigObject->AddComponent<Camera>();
        cam->farClipPlane = 600;
        rigObject->AddComponent<CameraNoise>();
        // A drag turns the rig round the bike (the touch region comes with the bike's controls).
        rigObject->AddComponent<OrbitalFollow>()->followOffset = spec.offset;
        rigObject->AddComponent<CMTouchInputProvider>();
        auto* rig = rigObject->AddComponent<VirtualCamera>();
        // Both rigs follow and look at the bike's Rotator, which carries its heading.
        rig->follow = target;
        rig->lookAt = target;
        rig->followOffset = spec.offset;
        rig->lookOffset = spec.lookOffset;
        // This order is the order the switch key cycles through; ChaseCam gets index 0, the
        // controller's default.
        controller->cameras.push_back(rig);
    }
    bike->bikeReferences.cameraController = controller;
    root->SetActive(true);
    return controller;
}

}  // namespace Torvane
