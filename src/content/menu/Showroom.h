#pragma once
// The menu's backdrop: the lit showroom with its three preview stands, and the camera that
// looks round them.
class CameraOrbitControl;
class GameObject;
class ParticleSystem;
class Transform;

// The cars stand as scale models, so the shop's close camera shows a whole car beside its stats.
inline constexpr float kShowroomCarScale = 0.62f;

// A round stand: a turning top for the item, a camera target above it, sparks for browsing.
struct ShowroomStand {
    Transform* turntable;
    Transform* target;
    ParticleSystem* particles;
};

struct Showroom {
    GameObject* room;  // hidden: the controller shows it once the scene is built
    ShowroomStand car, character, gun;
};

Showroom BuildShowroom();
// The main camera, a little above the car stand; a drag off the buttons turns round it.
CameraOrbitControl* BuildShowroomCamera(const Showroom& showroom);
