/*
 * Keeps a list of the water triggers being touched and decides from it, each physics step, whether
 * the character swims. The trigger callbacks only edit the list; FixedUpdate compares the feet
 * with each volume's bounds and passes the result to the controller found in Awake.
 */
#include "platform/character/SwimmingState.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/character/ThirdPersonController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void SwimmingState::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t.Show("swimming", swimming_);
    t.Show("volumes", [this] { return volumes_.size(); });
    t.Copied(wadeDepth);
}

void SwimmingState::Awake() { controller_ = GetComponent<ThirdPersonController>(); }

void SwimmingState::OnDisable() {
    // Only OnTriggerEnter refills this list. The controller is told as well, since it would
    // otherwise keep its last swimming state.
    volumes_.clear();
    swimming_ = false;
    if (controller_) controller_->SetSwimming(false, 0);
}

void SwimmingState::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Water")) return;
    for (auto& v : volumes_)
        if (v.Get() == &other) return;
    volumes_.push_back(Ref<Collider>(&other));
}

void SwimmingState::OnTriggerExit(Collider& other) {
    std::erase_if(volumes_, [&](const Ref<Collider>& v) { return !v || v.Get() == &other; });
}

void SwimmingState::FixedUpdate() {
    // Drops volumes that were destroyed or disabled without waiting for an exit event, and keeps
    // the loop below from dereferencing an empty reference.
    std::erase_if(volumes_, [](const Ref<Collider>& v) { return !v || !v->isActiveAndEnabled(); });
    const Vector3 feet = transform()->position();
    // For water topping out at y = 2, swimming starts with the feet below 1.5 and ends once they
    // reach 2.
    bool deep = false;
    float surface = 0;
    for (auto& v : volumes_) {
        const Bounds b = v->bounds();
        if (b.size().y < wadeDepth) continue;
        if (feet.x < b.min().x || feet.x > b.max().x || feet.z < b.min().z || feet.z > b.max().z) continue;
        // Once swimming, stay so until the feet leave the water (no flicker at the surface).
        if (b.max().y - feet.y > (swimming_ ? 0.0f : 0.5f)) {
            deep = true;
            surface = std::max(surface, b.max().y);
        }
    }
    swimming_ = deep;
    surface_ = surface;
    if (controller_) controller_->SetSwimming(swimming_, surface_);
}
