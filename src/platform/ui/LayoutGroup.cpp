/*
 * Positions the active children of a UI object in a column, a row or a grid, and can resize the
 * object to fit them. Arrange writes the children's anchors, size and anchoredPosition through
 * Place and sums the length used along the flow, which then drives the optional resize. It moves
 * no Transform itself: RectTransform::ApplyLayout has to run on the children afterwards to turn
 * the new values into positions.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
// Puts a child's top-left corner at (x, -y) from the group's top-left.
void Place(RectTransform& child, float x, float y, Vector2 size) {
    // y counts downwards here but upwards in canvas space, and the offset goes to the pivot: a
    // 200x100 child with a centred pivot at x 10, y 20 gets anchoredPosition (110, -70).
    child.anchorMin = child.anchorMax = Vector2(0, 1);
    child.sizeDelta = size;
    child.anchoredPosition = Vector2(x + child.pivot.x * size.x, -y - (1 - child.pivot.y) * size.y);
}
}  // namespace

bool LayoutGroup::Arrange(const Rect& own) {
    std::vector<RectTransform*> children;
    for (Transform* t : transform()->children())
        if (t->gameObject()->activeInHierarchy())
            if (RectTransform* rt = t->gameObject()->GetComponent<RectTransform>()) children.push_back(rt);

    const float innerW = own.width - padding.x - padding.z;
    const float innerH = own.height - padding.y - padding.w;
    // With anchors fixed, a child's size is its sizeDelta.
    auto sizeOf = [&](const RectTransform* c) {
        const Rect r = c->rect();
        return Vector2(controlChildWidth ? innerW : r.width, controlChildHeight ? innerH : r.height);
    };
    float extent = 0;  // along the flow, padding included
    switch (axis) {
        case LayoutAxis::Vertical: {
            float y = padding.w;
            for (RectTransform* c : children) {
                const Vector2 s = sizeOf(c);
                Place(*c, padding.x, y, s);
                y += s.y + spacing;
            }
            // The loop also adds spacing after the last child, so one is taken off: three 100-high
            // children with spacing 10 and no padding reach y 330 and give 320.
            extent = (children.empty() ? y : y - spacing) + padding.y;
            break;
        }
        case LayoutAxis::Horizontal: {
            float x = padding.x;
            for (RectTransform* c : children) {
                const Vector2 s = sizeOf(c);
                Place(*c, x, padding.w, s);
                x += s.x + spacing;
            }
            extent = (children.empty() ? x : x - spacing) + padding.z;
            break;
        }
        case LayoutAxis::Grid: {
            // n cells need only n - 1 gaps, hence the added spacing: 620 wide with 200 cells and
            // spacing 10 gives 630 / 210 = 3 columns.
            const int fit =
                static_cast<int>(std::floor((innerW + spacing) / std::max(1.0f, cellSize.x + spacing)));
            const int columns = std::max(1, constraintCount > 0 ? constraintCount : fit);
            const int n = static_cast<int>(children.size());
            for (int i = 0; i < n; ++i)
                Place(*children[static_cast<size_t>(i)],
                      padding.x + static_cast<float>(i % columns) * (cellSize.x + spacing),
                      padding.w + static_cast<float>(i / columns) * (cellSize.y + spacing), cellSize);
            // Rounds up: 7 children in 3 columns make 3 rows. Without children the height would be
            // -spacing, which the max turns into 0.
            const int rows = (n + columns - 1) / columns;
            extent = padding.w + padding.y +
                     std::max(0.0f, static_cast<float>(rows) * (cellSize.y + spacing) - spacing);
            break;
        }
    }
    if (!fitContent) return false;
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return false;
    const bool horizontalFlow = axis == LayoutAxis::Horizontal;
    float& size = horizontalFlow ? self->sizeDelta.x : self->sizeDelta.y;
    // The share of the size that comes from the anchors, zero when they are equal; sizeDelta has
    // to supply the rest.
    const float anchored = horizontalFlow ? own.width - self->sizeDelta.x : own.height - self->sizeDelta.y;
    const float wanted = extent - anchored;
    if (std::fabs(size - wanted) < 0.01f) return false;
    size = wanted;
    return true;
}

void LayoutGroup::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t.Copied(axis);
    t.Copied(padding);
    t.Copied(spacing);
    t.Copied(cellSize);
    t.Copied(constraintCount);
    t.Copied(controlChildWidth);
    t.Copied(controlChildHeight);
    t.Copied(fitContent);
}
