#pragma once
// Puts the working parts of a tank on an object: body and hull collider ("Hull"), tracked
// drive, a turret ("Turret") with its gun ("Barrel", muzzle "Muzzle") and the rocket launcher.
#include <memory>

#include "platform/math/Vector3.h"

class GameObject;
class Material;
class TankController;

struct TankRigSpec {
    float mass = 22000;
    Vector3 hullSize{3.2f, 1.2f, 6.0f};
    Vector3 turretSize{2.0f, 0.8f, 2.4f};
    float barrelLength = 3.2f;
};

// Returns the drive on `root`; the turret controller sits on "Turret", the launcher on root.
// Paint and metal colour the hull and turret models (null: plain grey).
TankController* AssembleTank(GameObject* root, const TankRigSpec& spec, std::shared_ptr<Material> paint = nullptr,
                             std::shared_ptr<Material> metal = nullptr);
