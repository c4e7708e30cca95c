#pragma once
// Clips everything below it to its own rectangle (scroll views). Graphics outside are
// neither drawn nor hit; nested masks clip to their overlap. Rotated masks clip to their
// screen-aligned box.
#include "platform/core/Component.h"

class RectMask2D final : public Component {
    TT_COMPONENT(RectMask2D)
};
