/*
 * Spreads rotation along a bone chain from root to tip, each bone taking a share of the turn by
 * its distance along the chain. Evaluate collects the chain, measures it and reads all rotations
 * first, and only then writes.
 */
#include "platform/anim/TwistChainConstraint.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

// Climbs from the tip through its parents, as a bone has one parent but may have many children,
// then reverses the part it added. On failure it removes that part, so entries already in out
// survive either way.
bool TwistChainConstraint::AppendChain(std::vector<Transform*>& out) const {
    Transform* r = root.Get();
    Transform* t = tip.Get();
    if (!r || !t || r == t) return false;
    const auto start = static_cast<std::ptrdiff_t>(out.size());
    for (Transform* x = t; x; x = x->parent()) {
        out.push_back(x);
        if (x == r) {
            std::reverse(out.begin() + start, out.end());
            return true;
        }
    }
    out.erase(out.begin() + start, out.end());
    return false;
}

void TwistChainConstraint::CollectDriven(std::vector<Transform*>& out) const {
    AppendChain(out);
}

void TwistChainConstraint::Evaluate() {
    chain_.clear();
    if (!AppendChain(chain_)) {
        // Warns once per constraint, and stays silent while both ends are empty, as on one not set
        // up yet.
        if (!warned_ && (root || tip)) {
            warned_ = true;
            Debug::LogWarning("TwistChainConstraint on '" + gameObject()->name +
                              "': the tip must be a descendant of the root");
        }
        return;
    }
    const size_t n = chain_.size();
    rotations_.resize(n);
    along_.resize(n);
    float total = 0;
    along_[0] = 0;
    for (size_t i = 0; i < n; ++i) {
        // World rotations are saved before any write, because turning a parent also turns the
        // bones below it.
        rotations_[i] = chain_[i]->rotation();
        if (i > 0) total += Vector3::Distance(chain_[i]->position(), chain_[i - 1]->position());
        along_[i] = total;
    }
    // An end without a target uses its own bone's present rotation, so that end holds still.
    const Quaternion from = rootTarget ? rootTarget->rotation() : rotations_.front();
    const Quaternion to = tipTarget ? tipTarget->rotation() : rotations_.back();
    const float w = ClampedWeight(weight);
    // Parents first: each bone's world rotation is set after its parent's has settled.
    for (size_t i = 0; i < n; ++i) {
        // Bones at distances 0, 1 and 4 get t = 0, 0.25 and 1. When all bones share one spot the
        // index is used instead; root and tip differ, so n is at least 2 and n - 1 is not zero.
        const float t = total > 1e-6f ? along_[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        chain_[i]->SetRotation(Quaternion::Slerp(rotations_[i], Quaternion::Slerp(from, to, t), w));
    }
}

void TwistChainConstraint::ListFields(FieldTable& t) {
    RigConstraint::ListFields(t);
    t.Show("root", [this] { return root ? root->gameObject()->name : std::string(); });
    t.Show("tip", [this] { return tip ? tip->gameObject()->name : std::string(); });
    t.Copied(root);
    t.Copied(tip);
    t.Copied(rootTarget);
    t.Copied(tipTarget);
}
