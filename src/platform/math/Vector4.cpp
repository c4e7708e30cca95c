/*
 * Formats all four components, w included, in the shared text form.
 */
#include "platform/math/Vector4.h"

std::string Vector4::ToString() const {
    return VectorOps::FormatComponents({x, y, z, w});
}
