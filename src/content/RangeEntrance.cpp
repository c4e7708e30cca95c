/*
 * Sets up the point in the tank yard where driving ends. BuildRangeEntrance places a trigger zone
 * just inside the gate, a sparkle above it and a hidden gun crate further in, then gives the crate
 * and the sparkle to ExitPlayShooterControllerOn, which sits on the zone's object.
 */
#include "content/RangeEntrance.h"

#include "content/City.h"
#include "content/Palette.h"
#include "control/ExitPlayShooterControllerOn.h"
#include "platform/character/CollectAndEquip.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {
// A crate with a shotgun on it, hidden until a driver is put out here.
GameObject* GunCrate(Vector3 at, Transform* parent) {
    auto* crate = GameObject::Create("GunCrate", parent);
    crate->transform()->SetPosition(at);
    auto* box = CreatePrimitive(PrimitiveType::Box, "Crate", Material::Create(palette::Grass * 0.6f),
                                crate->transform());
    box->transform()->SetLocalScale(Vector3(1.2f, 0.6f, 0.8f));
    // A box 0.6 high raised by 0.3 rests on the crate's origin with its top at 0.6. The shotgun
    // below, 0.12 thick and centred at 0.68, starts at 0.62, just clear of the lid.
    box->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
    auto* trigger = crate->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = Vector3(2, 2, 2);
    trigger->center = Vector3(0, 1, 0);
    auto* gun = crate->AddComponent<WeaponCollectable>();
    gun->weaponName = "Shotgun";
    gun->damage = 60;
    gun->fireRate = 2;
    gun->range = 45;
    auto* look =
        CreatePrimitive(PrimitiveType::Box, "Shotgun", Material::Create(palette::Shadow), crate->transform());
    look->transform()->SetLocalScale(Vector3(0.1f, 0.12f, 1.0f));
    look->transform()->SetLocalPosition(Vector3(0, 0.68f, 0));
    crate->SetActive(false);
    return crate;
}
}  // namespace

void BuildRangeEntrance(const City& city, Transform* level) {
    const CityPoint& gate = city.tankYardGate;
    // A few steps inside the gateway, so the car stops clear of the gate leaf.
    const Vector3 inside = gate.position - gate.rotation * Vector3::forward() * 8;
    auto* entrance = GameObject::Create("RangeEntrance", level);
    entrance->transform()->SetPositionAndRotation(inside, gate.rotation);
    auto* zone = entrance->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    // Reaches 1 m past the gateway on either side, leaving no gap for a car to slip by.
    zone->size = Vector3(city.tankYardGateWidth + 2, 4, 4);
    zone->center = Vector3(0, 2, 0);
    auto* forced = entrance->AddComponent<ExitPlayShooterControllerOn>();
    // Another 4 m in the same direction, 12 m from the gate and outside the 4 m deep zone. The
    // crate belongs to the level and not to the entrance, so it does not follow the entrance's
    // state.
    forced->ShowGunHere = Ref<GameObject>(GunCrate(inside - gate.rotation * Vector3::forward() * 4, level));
    auto* glow = GameObject::Create("EntranceSparkle", entrance->transform());
    glow->transform()->SetLocalPosition(Vector3(0, 2.5f, 0));
    auto* sparks = glow->AddComponent<ParticleSystem>();
    sparks->UsePreset(ParticlePreset::Sparks);
    forced->particleHere = Ref<GameObject>(glow);
}
