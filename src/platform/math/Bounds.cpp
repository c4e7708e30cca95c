#include "platform/math/Bounds.h"

#include "platform/math/Mathf.h"

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // The new half-size along each world axis is the sum of |m| times the old half-size.
    Bounds out;
    out.center = m.MultiplyPoint3x4(center);
    for (int row = 0; row < 3; ++row) {
        out.extents[row] = Mathf::Abs(m(row, 0)) * extents.x + Mathf::Abs(m(row, 1)) * extents.y +
                           Mathf::Abs(m(row, 2)) * extents.z;
    }
    return out;
}
