#include "world/TargetDummy.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/LevelsObjectsManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void TargetDummy::DescribeFields(Fields& out) const {
    out["health"] = health_;
    out["dead"] = dead_;
}

void TargetDummy::ApplyDamage(const DamageData& damage) {
    if (dead_ || damage.damage <= 0) return;
    health_ = std::max(0, health_ - damage.damage);
    if (health_ > 0) return;
    dead_ = true;
    standing_ = transform()->rotation();
    // A fallen dummy no longer stops bullets or people.
    std::vector<Collider*> colliders;
    gameObject()->GetComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders) c->SetEnabled(false);
    if (LevelsObjectsManager::Instance && LevelsObjectsManager::Instance->currentLevelManager)
        LevelsObjectsManager::Instance->currentLevelManager->CheckKillsOnDead();
    onDead.Invoke();
}

void TargetDummy::Update() {
    if (!dead_ || fallen_ >= 1) return;
    fallen_ = std::min(1.0f, fallen_ + Time::deltaTime / std::max(0.01f, fallSeconds));
    // Backwards, easing in like something heavy going over.
    const float t = fallen_ * fallen_;
    transform()->SetRotation(standing_ * Quaternion::Euler(-85 * t, 0, 0));
}

TargetDummy* TargetDummy::Create(const std::string& name, Vector3 position, Quaternion rotation, Transform* parent) {
    static const auto wood = Material::Create(Color(0.55f, 0.4f, 0.25f, 1));
    static const auto cloth = Material::Create(Color(0.75f, 0.2f, 0.18f, 1));
    auto* go = GameObject::Create(name, parent);
    go->tag = "Enemy";
    go->transform()->SetPositionAndRotation(position, rotation);
    auto* post = CreatePrimitive(PrimitiveType::Cylinder, "Post", wood, go->transform());
    post->transform()->SetLocalPosition({0, 0.5f, 0});
    post->transform()->SetLocalScale({0.15f, 0.5f, 0.15f});
    auto* torso = CreatePrimitive(PrimitiveType::Box, "Torso", cloth, go->transform());
    torso->transform()->SetLocalPosition({0, 1.3f, 0});
    torso->transform()->SetLocalScale({0.55f, 0.7f, 0.3f});
    auto* head = CreatePrimitive(PrimitiveType::Sphere, "Head", wood, go->transform());
    head->transform()->SetLocalPosition({0, 1.85f, 0});
    head->transform()->SetLocalScale(Vector3::one() * 0.32f);
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0, 1.05f, 0};
    box->size = {0.6f, 2.1f, 0.4f};
    return go->AddComponent<TargetDummy>();
}
