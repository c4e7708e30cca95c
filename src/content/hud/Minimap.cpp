#include "content/hud/Minimap.h"

#include "cameras/SmoothFollower.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

GameObject* BuildMinimap() {
    auto* rig = GameObject::Create("Minimap");
    auto* follow = rig->AddComponent<SmoothFollower>();
    follow->positionOffset = Vector3(0, 80, 0);
    auto* eye = GameObject::Create("MinimapCamera", rig->transform());
    eye->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));  // straight down, heading up
    auto* lens = eye->AddComponent<Camera>();
    lens->orthographic = true;
    lens->orthographicSize = 45;
    lens->farClipPlane = 160;
    lens->smallestDrawnSize = 1.5f;  // people, wheels and street clutter are a pixel or two up here
    lens->redrawEvery = 3;           // the city barely changes: cars on it move 20 times a second
    lens->clearFlags = CameraClearFlags::SolidColor;
    lens->backgroundColor = Color(0.1f, 0.12f, 0.16f);
    // Top left, under the level number and the health bar, clear of every control set; over
    // the player's view, under cutscenes.
    lens->rect = Rect(0.012f, 0.61f, 0.125f, 0.2222f);
    lens->depth = 2;
    return rig;
}
