#include "world/WorldSafetyNet.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Upright, facing where it faced: a car brought back on its roof would be no help.
Quaternion Upright(const Quaternion& q) { return Quaternion::Euler(0, q.eulerAngles().y, 0); }
}  // namespace

void WorldSafetyNet::FixedUpdate() {
    safe_.resize(watched.size());
    for (size_t i = 0; i < watched.size(); ++i) {
        GameObject* go = watched[i].Get();
        if (!go || !go->activeInHierarchy()) continue;
        Safe& safe = safe_[i];
        const Vector3 at = go->transform()->position();
        if (at.y < floorY) {
            Rescue(go, safe);
            continue;
        }
        // Until it has stood anywhere, where it was placed is the spot to come back to.
        if (!safe.known) safe = {at, Upright(go->transform()->rotation()), true, 0};
        if (Time::time < safe.nextSample) continue;
        safe.nextSample = Time::time + sampleSeconds;
        const bool inside = std::fabs(at.x) <= halfExtent && std::fabs(at.z) <= halfExtent;
        if (inside && OnGround(go, at)) safe = {at, Upright(go->transform()->rotation()), true, safe.nextSample};
    }
}

bool WorldSafetyNet::OnGround(GameObject* go, Vector3 at) const {
    Physics::RaycastAll(at + Vector3(0, 0.5f, 0), Vector3::down(), hits_, 3.0f, Physics::AllLayers,
                        QueryTriggerInteraction::Ignore);
    for (const RaycastHit& hit : hits_)
        if (hit.transform && !hit.transform->IsChildOf(go->transform())) return true;
    return false;
}

void WorldSafetyNet::Rescue(GameObject* go, const Safe& safe) {
    ++rescues_;
    if (!safe.known) {
        // Placed below the bound from the start: nowhere better to go, and nothing to undo.
        return;
    }
    const Vector3 to = safe.position + Vector3(0, 0.5f, 0);
    go->transform()->SetPositionAndRotation(to, safe.rotation);
    if (auto* body = go->GetComponent<Rigidbody>()) {
        body->SetPosition(to);
        body->SetRotation(safe.rotation);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
    Debug::LogWarning(go->name + " fell below the city; back at its last safe spot");
}

void WorldSafetyNet::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("floorY", floorY);
    t.Show("watched", [this] { return watched.size(); });
    t.Show("rescues", rescues_);
    t.Copied(watched);
    t.Copied(halfExtent);
    t.Copied(sampleSeconds);
}
