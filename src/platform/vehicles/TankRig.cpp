/*
 * Builds a tank on a given root object as a small tree of parts sized from the spec. The hull and
 * tracks hang on the root, while gun and muzzle hang on a barrel that itself hangs on the turret,
 * so turning the turret or raising the barrel carries everything below it. The turret controller
 * and the launcher are then given the transforms they work with. The root's origin lies at the
 * bottom of the hull, and all offsets count from there.
 */
#include "platform/vehicles/TankRig.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicles/RocketLauncher.h"
#include "platform/vehicles/TankController.h"
#include "platform/vehicles/TankTurretController.h"

TankController* AssembleTank(GameObject* root, const TankRigSpec& spec, std::shared_ptr<Material> paint,
                             std::shared_ptr<Material> metal) {
    if (!paint) paint = Material::Create(Color(0.4f, 0.42f, 0.38f));
    if (!metal) metal = Material::Create(Color(0.2f, 0.2f, 0.2f));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = spec.mass;
    rb->angularDrag = 2;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    // A quarter of the hull height is below the hull's middle, 0.3 against 0.6 for the default
    // height of 1.2, which makes the tank harder to tip over.
    rb->SetCenterOfMass(Vector3(0, spec.hullSize.y * 0.25f, 0));

    const Vector3 h = spec.hullSize;
    GameObject* hull = CreatePrimitive(PrimitiveType::Box, "Hull", paint, root->transform());
    hull->transform()->SetLocalPosition(Vector3(0, h.y * 0.5f, 0));
    hull->transform()->SetLocalScale(h);
    hull->AddComponent<BoxCollider>();
    for (float side : {-1.0f, 1.0f}) {
        GameObject* track = CreatePrimitive(PrimitiveType::Box, side < 0 ? "Track L" : "Track R", metal, root->transform());
        // With the default width of 3.2 the track centres lie at 1.6 + 0.2 = 1.8 on either side.
        track->transform()->SetLocalPosition(Vector3(side * (h.x * 0.5f + 0.2f), h.y * 0.3f, 0));
        track->transform()->SetLocalScale(Vector3(0.45f, h.y * 0.6f, h.z * 1.02f));
    }

    const Vector3 t = spec.turretSize;
    GameObject* turret = GameObject::Create("Turret", root->transform());
    // Half the turret height on top of the hull height rests the turret on the hull: 1.2 + 0.4 =
    // 1.6 by default.
    turret->transform()->SetLocalPosition(Vector3(0, h.y + t.y * 0.5f, -0.2f));
    CreatePrimitive(PrimitiveType::Box, "Turret Model", paint, turret->transform())->transform()->SetLocalScale(t);
    GameObject* barrel = GameObject::Create("Barrel", turret->transform());
    barrel->transform()->SetLocalPosition(Vector3(0, 0.05f, t.z * 0.5f));
    GameObject* gun = CreatePrimitive(PrimitiveType::Cylinder, "Gun", metal, barrel->transform());
    gun->transform()->SetLocalPosition(Vector3(0, 0, spec.barrelLength * 0.5f));
    // The quarter turn lays the cylinder along the barrel's forward axis, so its length goes into
    // the Y scale.
    gun->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    gun->transform()->SetLocalScale(Vector3(0.28f, spec.barrelLength * 0.5f, 0.28f));
    GameObject* muzzle = GameObject::Create("Muzzle", barrel->transform());
    // The muzzle sits 0.3 beyond the gun's length, at 3.5 by default, so rockets start clear of
    // the gun model.
    muzzle->transform()->SetLocalPosition(Vector3(0, 0, spec.barrelLength + 0.3f));

    auto* aim = turret->AddComponent<TankTurretController>();
    aim->turret = Ref<Transform>(turret->transform());
    aim->barrel = Ref<Transform>(barrel->transform());
    auto* launcher = root->AddComponent<RocketLauncher>();
    launcher->muzzle = Ref<Transform>(muzzle->transform());
    launcher->shooter = Ref<GameObject>(root);
    return root->AddComponent<TankController>();
}
