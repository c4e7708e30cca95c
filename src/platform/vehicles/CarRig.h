#pragma once
// Puts the physical parts of a car on an object: body, collider shell, four wheels with their
// models, and the controller. Looks (paint, lights, cabin) are the caller's.
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/vehicles/CarController.h"

class Material;
class Transform;

struct CarRigSpec {
    float mass = 1200;
    Vector3 shellSize{1.8f, 0.7f, 4.2f};  // the body collider, resting above the wheel centres
    float shellLift = 0.35f;              // shell centre above the wheel attach points
    float wheelRadius = 0.36f;
    float wheelWidth = 0.26f;
    float track = 1.6f;      // between left and right wheel centres
    float wheelBase = 2.6f;  // between front and rear axles
    float suspensionDistance = 0.3f;
    // Springs sized to the car's weight: each corner bounces at this rate and the car rests at
    // half travel, leaving room to brake, corner and land without bottoming out.
    float springFrequency = 1.9f;  // Hz
    float dampingRatio = 0.5f;     // of critical
    Vector3 centerOfMass{0, -0.05f, 0.1f};
    CarSettings settings;
};

// Returns the controller on `root`. The shell collider is root's child "Body", so its tag and
// layer can be set apart from the rest of the car; the wheels are "Wheel FL/FR/RL/RR".
CarController* AssembleCar(GameObject* root, const CarRigSpec& spec, std::shared_ptr<Material> tyre = nullptr);

// One wheel's look (corner 0..3: front left, front right, rear left, rear right) under `parent`
// where the rig puts it at rest: the holder "Wheel FL Model" etc. with its "Tyre".
Transform* AddWheelModel(Transform* parent, const CarRigSpec& spec, int corner, std::shared_ptr<Material> tyre = nullptr);
