#pragma once
// What the bike needs from a skidmark component: a strip width and one call per wheel per
// frame that extends (or starts, with lastIndex -1) a strip and returns the new mark's index.
#include "platform/math/Vector3.h"

class ISkidmarks {
public:
    virtual ~ISkidmarks() = default;
    virtual void SetSkidmarkWidth(float width) = 0;
    virtual int AddSkidMark(Vector3 position, Vector3 normal, float intensity, int lastIndex) = 0;
};
