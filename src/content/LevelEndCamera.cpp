/*
 * Makes one inactive follow camera and gives each result panel that exists a LevelEndView pointing
 * to it, so the panels share a single view.
 */
#include "content/LevelEndCamera.h"

#include "cameras/LevelEndView.h"
#include "cameras/VehicleCameraFollow.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void BuildLevelEndCamera(GameManager* gm) {
    auto* eye = GameObject::Create("LevelEndCamera");
    eye->AddComponent<Camera>()->farClipPlane = 600;
    auto* follow = eye->AddComponent<VehicleCameraFollow>();
    follow->followOffset = Vector3(4, 3.5f, -8);  // off to one side: the player sees what they finished in
    eye->SetActive(false);
    // The panel references are tested first, since a scene may have only some of them.
    for (auto* panel : {&gm->congratsPanel, &gm->completePanel, &gm->failPanel})
        if (*panel) (*panel)->AddComponent<LevelEndView>()->view = Ref<VehicleCameraFollow>(follow);
}
