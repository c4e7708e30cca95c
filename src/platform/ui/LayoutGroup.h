#pragma once
// Lines up the active UI children of its object: one under another (Vertical), side by
// side (Horizontal) or in cells (Grid), from the top-left inside the padding. Children
// keep their own sizes unless controlChildWidth/Height stretches them across the group.
// fitContent sizes the group itself to its children along the flow (scroll list content),
// which needs the group's anchors to be equal along that axis.
#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

enum class LayoutAxis { Vertical, Horizontal, Grid };

class LayoutGroup final : public Component {
    TT_COMPONENT(LayoutGroup)
    void ListFields(FieldTable& t) override;

    LayoutAxis axis = LayoutAxis::Vertical;
    Vector4 padding;  // left, bottom, right, top
    float spacing = 10;
    Vector2 cellSize{200, 200};  // Grid
    int constraintCount = 0;     // Grid columns (0: as many as fit)
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool fitContent = false;

    // Places the children inside `ownRect`; true when it resized its own object.
    bool Arrange(const Rect& ownRect);
};
