#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// Units are canvas units (the canvas' reference resolution). The anchors are fractions of
// the parent's rectangle; with both anchors equal the object has a fixed size
// (sizeDelta), with anchors apart it stretches and sizeDelta is what it adds to the
// anchored span. anchoredPosition places the pivot relative to the anchors' reference
// point (the anchors lerped by the pivot).
//
// The layout writes the object's Transform localPosition (the pivot relative to the
// parent's pivot); the Transform's rotation and scale turn and scale the widget about
// its pivot. Moving the Transform directly (a tween, SetParent keeping the world
// position) moves anchoredPosition by the same amount, so both ways of moving agree.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask2D;

class RectTransform final : public Component {
    TT_COMPONENT(RectTransform)
    void ListFields(FieldTable& t) override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The lower-left corner relative to the lower-left anchor, and the upper-right corner
    // relative to the upper-right anchor. Setting one keeps the other corner in place.
    Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners, no offsets: the object covers its parent.
    void FillParent();

    // The rectangle in its own space (origin at the pivot), from the parent's current size.
    Rect rect() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // The screen-pixel box around the corners.
    Rect ScreenRect() const;
    // A screen point in this object's own space (the inverse of its transform).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

    // Brings this object and its ancestors' layout up to date now (the UI does it every
    // frame; queries above call it themselves).
    void EnsureLayout() const;

    // The layout step for one object given its parent's rectangle; returns its own.
    Rect ApplyLayout(const Rect& parentRect);
    // The parent's rectangle as this object sees it (empty at the origin without a UI parent).
    Rect ParentRect() const;
    RectTransform* parentRect() const;

    // The object's other UI components as the layout walk reads them each frame, looked up
    // again only when the object's components change.
    struct UiParts {
        const CanvasGroup* group = nullptr;
        const RectMask2D* mask = nullptr;
        LayoutGroup* layout = nullptr;
        std::vector<Graphic*> graphics;
    };
    const UiParts& uiParts();

  private:
    UiParts parts_;
    uint64_t partsStamp_ = 0;  // the object's components stamp parts_ was read at
    Vector3 written_;  // the localPosition the layout last wrote
    bool hasWritten_ = false;
};
