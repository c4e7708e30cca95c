/*
 * Averages the source positions into one point, swings the aim axis towards it within the angle
 * limit, then optionally rolls about the new aim to settle the up axis. Everything is computed in
 * world space from the rotation found on entry, and only the last step writes, blended by weight.
 * An early return therefore leaves the bone as it was.
 */
#include "platform/anim/MultiAimConstraint.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/math/Mathf.h"

void MultiAimConstraint::CollectDriven(std::vector<Transform*>& out) const {
    out.push_back(Constrained());
}

void MultiAimConstraint::Evaluate() {
    Transform* c = Constrained();
    if (!c) return;
    Vector3 point;
    float total = 0;
    for (const auto& s : sourceObjects) {
        if (!s.transform || s.weight <= 0) continue;
        point += s.transform->position() * s.weight;
        total += s.weight;
    }
    if (total <= 0) return;
    point /= total;

    const Quaternion current = c->rotation();
    const Vector3 aim = (current * aimAxis).normalized();
    Vector3 wanted = (point - c->position()).normalized();
    if (aim == Vector3::zero() || wanted == Vector3::zero()) return;
    // Past the limit the direction stops part way: at 120 degrees with a limit of 90, Slerp takes
    // 90 / 120 = 0.75 of the arc. The division is reached only when angle exceeds a limit of at
    // least 0, so angle is never zero there.
    const float angle = Vector3::Angle(aim, wanted);
    const float limit = Mathf::Clamp(maxAngle, 0.0f, 180.0f);
    if (angle > limit) wanted = Vector3::Slerp(aim, wanted, limit / angle).normalized();

    Quaternion aimed = Quaternion::FromToRotation(aim, wanted) * current;
    if (worldUpType != AimWorldUp::None) {
        const Vector3 reference = worldUpType == AimWorldUp::SceneUp ? Vector3::up()
                                  : worldUpObject                    ? worldUpObject->up()
                                                                     : Vector3::up();
        // Both ups are flattened onto the plane across the aim, so the correction is a pure roll
        // and cannot disturb the aim. A reference almost parallel to the aim flattens to nearly
        // nothing and gives no roll direction, so the roll is skipped.
        const Vector3 have = Vector3::ProjectOnPlane(aimed * upAxis, wanted);
        const Vector3 want = Vector3::ProjectOnPlane(reference, wanted);
        if (have.sqrMagnitude() > 1e-8f && want.sqrMagnitude() > 1e-8f)
            aimed = Quaternion::AngleAxis(Vector3::SignedAngle(have, want, wanted), wanted) * aimed;
    }
    c->SetRotation(Quaternion::Slerp(current, aimed, ClampedWeight(weight)));
}

void MultiAimConstraint::ListFields(FieldTable& t) {
    RigConstraint::ListFields(t);
    t.Show("sources", [this] { return sourceObjects.size(); });
    t("maxAngle", maxAngle);
    t.Copied(constrainedObject);
    t.Copied(sourceObjects);
    t.Copied(aimAxis);
    t.Copied(upAxis);
    t.Copied(worldUpType);
    t.Copied(worldUpObject);
}
