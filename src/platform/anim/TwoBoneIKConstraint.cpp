/*
 * Places the tip by solving the triangle of root, mid and goal, then turning first the root and
 * then the mid to fit it. Evaluate measures the bones from their current pose each time, so the
 * lengths are not stored and the animated bend can be kept. The position step comes first and the
 * tip's rotation last, each under its own weight multiplied by the constraint's overall weight.
 */
#include "platform/anim/TwoBoneIKConstraint.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace {
// Some direction square to `axis`, for a chain with no bend to keep.
Vector3 AnyPerpendicular(const Vector3& axis) {
    // The cross product with right shrinks to nothing when the axis runs along right, as (1, 0, 0)
    // does, so forward takes over there.
    Vector3 p = Vector3::Cross(axis, Vector3::right());
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(axis, Vector3::forward());
    return p.normalized();
}
}  // namespace

// The target and hint are left out because Evaluate only reads them.
void TwoBoneIKConstraint::CollectDriven(std::vector<Transform*>& out) const {
    out.push_back(root.Get());
    out.push_back(mid.Get());
    out.push_back(tip.Get());
}

void TwoBoneIKConstraint::Evaluate() {
    Transform* a = root.Get();
    Transform* b = mid.Get();
    Transform* c = tip.Get();
    Transform* t = target.Get();
    if (!a || !b || !c || !t) return;
    const float w = ClampedWeight(weight);
    const float posWeight = w * ClampedWeight(targetPositionWeight);

    const Vector3 pa = a->position();
    const Vector3 pb = b->position();
    const Vector3 pc = c->position();
    const float upper = Vector3::Distance(pa, pb);
    const float lower = Vector3::Distance(pb, pc);
    // A bone without length has no direction to turn, and a zero upper would divide by zero in
    // cosA. The tip's rotation is skipped too.
    if (upper < 1e-5f || lower < 1e-5f) return;

    if (posWeight > 0) {
        // A partial weight moves the goal, not the joint angles: at 0.5 the chain reaches for the
        // point halfway between the animated tip and the target.
        const Vector3 goal = Vector3::Lerp(pc, t->position(), posWeight);
        const Vector3 toGoal = goal - pa;
        const float goalDistance = toGoal.magnitude();
        // A goal on top of the root gives no direction, so the chain keeps pointing where its tip
        // is now.
        const Vector3 dir = goalDistance > 1e-6f ? toGoal / goalDistance : (pc - pa).normalized();
        // Short of full stretch and full fold, so the bend plane never collapses.
        const float reach = Mathf::Clamp(goalDistance, std::fabs(upper - lower) + 1e-4f * (upper + lower),
                                         (upper + lower) * (1.0f - 1e-5f));

        // Bend direction: the mid's side of the root-goal line, or the hint's.
        Vector3 bend = Vector3::ProjectOnPlane(pb - pa, dir).normalized();
        Transform* h = hint.Get();
        const float hw = ClampedWeight(hintWeight);
        // A hint lying on the root-goal line projects to zero and is ignored. With no current bend
        // to blend from, the hint's side is taken whole whatever its weight.
        if (h && hw > 0) {
            const Vector3 towardsHint = Vector3::ProjectOnPlane(h->position() - pa, dir).normalized();
            if (towardsHint != Vector3::zero())
                bend =
                    bend == Vector3::zero() ? towardsHint : Vector3::Lerp(bend, towardsHint, hw).normalized();
        }
        // Reached by a straight chain without a usable hint; any side will do, but a zero bend
        // would shorten the upper bone in midGoal.
        if (bend == Vector3::zero()) bend = AnyPerpendicular(dir);

        // Law of cosines for the angle at the root. With upper 3, lower 4 and reach 5, cosA is (9
        // + 25 - 16) / 30 = 0.6 and sinA 0.8, so the mid goes 1.8 along dir and 2.4 along bend,
        // which leaves exactly 4 to the tip.
        const float cosA =
            Mathf::Clamp((upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.0f, 1.0f);
        const float sinA = std::sqrt(1.0f - cosA * cosA);
        const Vector3 midGoal = pa + dir * (upper * cosA) + bend * (upper * sinA);
        a->SetRotation(Quaternion::FromToRotation(pb - pa, midGoal - pa) * a->rotation());
        // Turning the root has moved the joints below it, so pb and pc are stale and the positions
        // are read again.
        const Vector3 pb2 = b->position();
        // Uses the clamped reach, not the goal: bones of 3 and 4 with a goal 10 away put the tip
        // at 6.99993 on the line towards it.
        const Vector3 tipGoal = pa + dir * reach;
        b->SetRotation(Quaternion::FromToRotation(c->position() - pb2, tipGoal - pb2) * b->rotation());
    }

    // Comes after the bones have turned, since their turns carry the tip's rotation along. It also
    // runs when the position weight is 0.
    const float rotWeight = w * ClampedWeight(targetRotationWeight);
    if (rotWeight > 0) c->SetRotation(Quaternion::Slerp(c->rotation(), t->rotation(), rotWeight));
}

void TwoBoneIKConstraint::ListFields(FieldTable& t) {
    RigConstraint::ListFields(t);
    t.Show("target", [this] { return target ? target->gameObject()->name : std::string(); });
    t.Show("hint", [this] { return hint ? hint->gameObject()->name : std::string(); });
    t.Copied(root);
    t.Copied(mid);
    t.Copied(tip);
    t.Copied(target);
    t.Copied(hint);
    t.Copied(targetPositionWeight);
    t.Copied(targetRotationWeight);
    t.Copied(hintWeight);
}
