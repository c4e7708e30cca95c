/*
 * Puts the shop's guns into a character's hand as small two-box models and converts their shop
 * statistics into play values. The models share one HitScanGun: each carries a GunStats with its
 * own numbers and a reference to that gun, and LoadSelectedGun holds the list to choose from.
 */
#include "content/CharacterGuns.h"

#include <cmath>
#include <string>

#include "content/Characters.h"
#include "control/GunStats.h"
#include "gameplay/LoadSelected.h"
#include "platform/character/HitScanGun.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

GameObject* BuildGunModel(Transform* parent, const MenuCatalog::Gun& gun, const std::string& name) {
    auto* root = GameObject::Create(name, parent);
    const float length = gun.length * 0.45f;
    auto* barrel =
        CreatePrimitive(PrimitiveType::Box, "Barrel", Material::Create(gun.colour), root->transform());
    barrel->transform()->SetLocalScale(Vector3(0.05f, 0.06f, length));
    // A catalogue length of 1 gives a 0.45 barrel centred 0.135 forward, reaching from -0.09
    // behind the grip to 0.36 ahead.
    barrel->transform()->SetLocalPosition(Vector3(0, 0.02f, length * 0.3f));
    auto* grip =
        CreatePrimitive(PrimitiveType::Box, "Grip", Material::Create(gun.colour * 0.7f), root->transform());
    grip->transform()->SetLocalScale(Vector3(0.045f, 0.11f, 0.05f));
    grip->transform()->SetLocalPosition(Vector3(0, -0.04f, 0));
    return root;
}

GunPlayStats PlayStatsOf(const GunInfo& gun) {
    // Statistics of 0 give 10, 1, 40 and 2; statistics of 100 give 70, 11, 240 and 8. Damage is
    // rounded, not cut: 33 gives 29.8, so 30.
    return {static_cast<int>(std::lround(10 + gun.damage * 0.6f)), 1 + gun.firerate * 0.1f,
            40 + gun.range * 2, 2 + gun.accuracy * 0.06f};
}

void ArmWithShopGuns(const CharacterRig& rig, const std::vector<MenuCatalog::Gun>& guns) {
    // Must come before the pistol is hidden, or an empty list would leave the hand empty.
    if (!rig.gun || guns.empty()) return;
    GameObject* holder = rig.gun->gameObject();
    if (Transform* pistol = holder->transform()->Find("Pistol")) pistol->gameObject()->SetActive(false);
    auto* loadout = holder->AddComponent<LoadSelectedGun>();
    for (size_t i = 0; i < guns.size(); ++i) {
        GameObject* model = BuildGunModel(holder->transform(), guns[i], "Gun" + std::to_string(i + 1));
        auto* stats = model->AddComponent<GunStats>();
        const GunPlayStats play = PlayStatsOf(guns[i].info);
        stats->gun = Ref<HitScanGun>(rig.gun);
        stats->damage = play.damage;
        stats->fireRate = play.fireRate;
        stats->range = play.range;
        stats->assistDegrees = play.assistDegrees;
        // Hidden once its stats are filled in; its place in PayerGuns equals its index in guns.
        model->SetActive(false);
        loadout->PayerGuns.push_back(Ref<GameObject>(model));
    }
}
