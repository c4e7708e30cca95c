/*
 * Formats the vector as text by handing both components to VectorOps.
 */
#include "platform/math/Vector2.h"

std::string Vector2::ToString() const {
    return VectorOps::FormatComponents({x, y});
}
