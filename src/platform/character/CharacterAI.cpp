/*
 * Follows a planned list of corners by setting the controller's move override each update.
 * SetDestination fills the list, Update steps through it, and Stop empties it and releases the
 * controller.
 */
#include "platform/character/CharacterAI.h"

#include <nlohmann/json.hpp>

#include "platform/character/ThirdPersonController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"

void CharacterAI::ListFields(FieldTable& t) {
    t.Unshown([&] { Behaviour::ListFields(t); });
    t.Show("corners", [this] { return corners_.size(); });
    t.Show("arrived", arrived_);
    t.Copied(target);
    t.Copied(run);
    t.Copied(stoppingDistance);
    t.Copied(repathDistance);
    t.Copied(areaMask);
}

void CharacterAI::Awake() { controller_ = GetComponent<ThirdPersonController>(); }

void CharacterAI::OnDisable() { Stop(); }

void CharacterAI::Stop() {
    corners_.clear();
    next_ = 0;
    if (controller_) controller_->ClearMoveOverride();
}

bool CharacterAI::SetDestination(Vector3 point) {
    Stop();
    arrived_ = false;
    // Stored before planning, so after a failed plan Update does not plan again until the target
    // is more than repathDistance from this point.
    destination_ = point;
    NavMeshPath path;
    if (!NavMesh::CalculatePath(transform()->position(), point, areaMask, path) || path.corners.empty()) {
        Debug::LogWarning("CharacterAI: no path for " + gameObject()->name);
        return false;
    }
    corners_ = path.corners;
    next_ = 1;  // the first corner is where we stand
    return true;
}

void CharacterAI::Update() {
    if (!controller_) return;
    if (target && Vector3::Distance(target->position(), destination_) > repathDistance) SetDestination(target->position());
    if (corners_.empty()) return;
    const Vector3 here = transform()->position();
    while (next_ < corners_.size()) {
        Vector3 to = corners_[next_] - here;
        // Height is ignored, so a corner above or below the character still counts as reached.
        to.y = 0;
        const bool last = next_ + 1 == corners_.size();
        // Corners on the way count as reached within 0.3, the last one within stoppingDistance.
        // The loop can pass several close corners in one update.
        if (to.magnitude() > (last ? stoppingDistance : 0.3f)) {
            controller_->SetMoveOverride(to.normalized(), run);
            return;
        }
        ++next_;
    }
    arrived_ = true;
    Stop();
}
