#pragma once
// Small pieces the rig constraints share.
#include "platform/anim/RigConstraint.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Weighted mean of rotations, each taken the short way round from the first one.
class RotationAverage {
  public:
    void Add(const Quaternion& q, float weight);
    // Identity when nothing was added.
    Quaternion Result() const;

  private:
    Quaternion sum_{0, 0, 0, 0};
    Quaternion first_;
    bool any_ = false;
};

// `wanted` on the masked axes, `current` on the others.
Vector3 MaskAxes(const Vector3& current, const Vector3& wanted, const AxisMask& mask);
// Per Euler axis when only some axes are masked.
Quaternion MaskAxes(const Quaternion& current, const Quaternion& wanted, const AxisMask& mask);
