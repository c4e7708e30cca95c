/*
 * Builds a drivable car on an existing object: rigid body, shell collider, and four wheel
 * colliders with models, wired to a CarController by corner index. Mass and spring frequency set
 * the suspension first, and the same spring goes to all four wheels. AddWheelModel can also be
 * called alone for a wheel's look without physics.
 */
#include "platform/vehicles/CarRig.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"

CarController* AssembleCar(GameObject* root, const CarRigSpec& spec, std::shared_ptr<Material> tyre) {
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = spec.mass;
    rb->angularDrag = 0.3f;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetCenterOfMass(spec.centerOfMass);

    JointSpring suspension;
    const float corner = spec.mass / 4;
    const float omega = 2 * Mathf::PI * spec.springFrequency;
    // A quarter of 1200 kg is 300 kg; at 1.9 Hz omega is about 11.9, so the spring comes to about
    // 42,800 N/m and the damper to about 3,580 N s/m.
    suspension.spring = corner * omega * omega;
    suspension.damper = 2 * spec.dampingRatio * std::sqrt(suspension.spring * corner);
    // The spring pushes from its target position, so the weight sinks the car below it by
    // g / omega^2: set the target that much above half travel.
    const float sag = spec.suspensionDistance > 0 ? -Physics::gravity.y / (omega * omega) / spec.suspensionDistance : 0;
    // With gravity at 9.81 and 0.3 m of travel, sag is about 0.23 and the target about 0.27. A
    // spring soft enough to sag past half travel gets a target of 0.
    suspension.targetPosition = Mathf::Clamp(0.5f - sag, 0.0f, 0.5f);

    GameObject* body = GameObject::Create("Body", root->transform());
    body->transform()->SetLocalPosition(Vector3(0, spec.shellLift, 0));
    body->AddComponent<BoxCollider>()->size = spec.shellSize;

    // Made once here so the four wheels share it; passing null on would create one per wheel.
    if (!tyre) tyre = Material::Create(Color(0.08f, 0.08f, 0.09f));
    auto* car = root->AddComponent<CarController>();
    car->settings = spec.settings;
    static const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * spec.track;
        const float z = (i < 2 ? 0.5f : -0.5f) * spec.wheelBase;
        GameObject* w = GameObject::Create(names[i], root->transform());
        w->transform()->SetLocalPosition(Vector3(x, 0, z));
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = spec.wheelRadius;
        wheel->suspensionDistance = spec.suspensionDistance;
        wheel->suspensionSpring = suspension;
        car->wheels[i] = Ref<WheelCollider>(wheel);

        car->wheelModels[i] = AddWheelModel(root->transform(), spec, i, tyre);
    }
    return car;
}

Transform* AddWheelModel(Transform* parent, const CarRigSpec& spec, int corner, std::shared_ptr<Material> tyre) {
    static const char* names[4] = {"Wheel FL Model", "Wheel FR Model", "Wheel RL Model", "Wheel RR Model"};
    if (!tyre) tyre = Material::Create(Color(0.08f, 0.08f, 0.09f));
    const float x = (corner % 2 == 0 ? -0.5f : 0.5f) * spec.track;
    const float z = (corner < 2 ? 0.5f : -0.5f) * spec.wheelBase;
    // The model spins inside a holder so the cylinder can lie on its side.
    GameObject* model = GameObject::Create(names[corner & 3], parent);
    // Where the wheel rests on its spring (half travel), until the controller places it.
    model->transform()->SetLocalPosition(Vector3(x, -spec.suspensionDistance * 0.5f, z));
    GameObject* tyreMesh = CreatePrimitive(PrimitiveType::Cylinder, "Tyre", tyre, model->transform());
    tyreMesh->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // After the 90 degree roll the cylinder's y axis is the axle, so y takes the width and x and z
    // the diameter.
    tyreMesh->transform()->SetLocalScale(Vector3(spec.wheelRadius * 2, spec.wheelWidth * 0.5f, spec.wheelRadius * 2));
    return model->transform();
}
