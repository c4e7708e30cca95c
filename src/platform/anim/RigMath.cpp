/*
 * Accumulates weighted quaternions and normalises the sum at the end, so weights need not add up
 * to 1. Also picks between current and wanted values per axis.
 */
#include "platform/anim/RigMath.h"

void RotationAverage::Add(const Quaternion& q, float weight) {
    if (!any_) {
        first_ = q;
        any_ = true;
    }
    // q and -q are the same rotation but would cancel in a sum, so one facing away from the first
    // is added negated: weight 0.5 becomes -0.5.
    const float s = Quaternion::Dot(first_, q) < 0 ? -weight : weight;
    sum_ = {sum_.x + q.x * s, sum_.y + q.y * s, sum_.z + q.z * s, sum_.w + q.w * s};
}

Quaternion RotationAverage::Result() const {
    return any_ ? Quaternion::Normalize(sum_) : Quaternion::identity();
}

Vector3 MaskAxes(const Vector3& current, const Vector3& wanted, const AxisMask& mask) {
    return {mask.x ? wanted.x : current.x, mask.y ? wanted.y : current.y, mask.z ? wanted.z : current.z};
}

Quaternion MaskAxes(const Quaternion& current, const Quaternion& wanted, const AxisMask& mask) {
    // Full and empty masks skip the trip through Euler angles. With only y set, (10, 20, 30) and
    // (40, 50, 60) give (10, 50, 30).
    if (mask.all()) return wanted;
    if (!mask.x && !mask.y && !mask.z) return current;
    const Vector3 c = current.eulerAngles();
    const Vector3 w = wanted.eulerAngles();
    return Quaternion::Euler(MaskAxes(c, w, mask));
}
