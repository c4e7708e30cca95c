/*
 * Computes UI rectangles from anchors, pivot and sizeDelta, and writes the resulting positions to
 * the Transforms. Sizes are worked out on demand by walking up the parents, while positions are
 * only current after ApplyLayout has run from the topmost rectangle down, which EnsureLayout does
 * for one object's chain. The queries in screen space therefore call EnsureLayout before they read
 * a matrix. Layout groups are not run on that path, so it uses the values their last Arrange left.
 */
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"

void RectTransform::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t.Show([this](Fields& out) {
        out["anchorMin"] = anchorMin;
        out["anchorMax"] = anchorMax;
        out["pivot"] = pivot;
        out["anchoredPosition"] = anchoredPosition;
        out["sizeDelta"] = sizeDelta;
        const Rect r = ScreenRect();
        out["screenRect"] = {r.x, r.y, r.width, r.height};
    });
    t.Copied(anchorMin);
    t.Copied(anchorMax);
    t.Copied(pivot);
    t.Copied(anchoredPosition);
    t.Copied(sizeDelta);
}

// Shrinks or grows the size and shifts the pivot by the share that keeps the upper-right corner
// still. With a centred pivot, size 100 and position 0, moving the offset from -50 to -30 gives
// size 80 and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

void RectTransform::FillParent() {
    anchorMin = Vector2::zero();
    anchorMax = Vector2::one();
    anchoredPosition = Vector2::zero();
    sizeDelta = Vector2::zero();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

namespace {
// The anchored span plus sizeDelta, with the origin at the pivot: in a parent 1000 wide, anchors 0
// to 1 and sizeDelta -40 give a width of 960, from -480 to 480 with a centred pivot.
Rect OwnRect(const RectTransform& rt, const Rect& parent) {
    const Vector2 size = Vector2::Scale(parent.size(), rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
    return Rect(-Vector2::Scale(size, rt.pivot), size);
}

bool IsRootCanvas(const RectTransform& rt) {
    const Canvas* c = rt.gameObject()->GetComponent<Canvas>();
    return c && c->isRootCanvas();
}
}  // namespace

Rect RectTransform::rect() const {
    return OwnRect(*this, ParentRect());
}

Rect RectTransform::ApplyLayout(const Rect& parent) {
    const Rect own = OwnRect(*this, parent);
    if (IsRootCanvas(*this)) return own;  // the canvas places itself on the screen
    Transform* t = transform();
    const Vector3 current = t->localPosition();
    // A position that differs from the last one written was set from outside, so the difference
    // goes into anchoredPosition: written at x 100 and found at 130, it adds 30. The first run has
    // nothing to compare with and simply overwrites x and y.
    if (hasWritten_ && (current.x != written_.x || current.y != written_.y))
        anchoredPosition += Vector2(current.x - written_.x, current.y - written_.y);
    // The parent's rectangle has its origin at the parent's pivot, so these anchor points are
    // already in the space of localPosition.
    const Vector2 aMin = parent.position() + Vector2::Scale(parent.size(), anchorMin);
    const Vector2 aMax = parent.position() + Vector2::Scale(parent.size(), anchorMax);
    const Vector2 at = aMin + Vector2::Scale(aMax - aMin, pivot) + anchoredPosition;
    const Vector3 target(at.x, at.y, current.z);
    if (!(target == current)) t->SetLocalPosition(target);
    written_ = target;
    hasWritten_ = true;
    return own;
}

// Collects the chain from this object upwards and applies it in reverse, because each step needs
// the rectangle its parent has just returned. The const_cast is needed since ApplyLayout writes
// positions even when a const query asked for them.
void RectTransform::EnsureLayout() const {
    std::vector<RectTransform*> chain;
    for (auto* rt = const_cast<RectTransform*>(this); rt; rt = rt->parentRect()) chain.push_back(rt);
    Rect parent;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Only the top of the chain can be the root canvas, and it must take its screen size
        // before rectangles are derived from it.
        if (it == chain.rbegin())
            if (Canvas* c = (*it)->GetComponent<Canvas>(); c && c->isRootCanvas()) c->ApplyScreen();
        parent = (*it)->ApplyLayout(parent);
    }
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    EnsureLayout();
    const Rect r = rect();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::ScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    EnsureLayout();
    // Uses the object's own depth, so the point lies in its plane unless the object is tilted out
    // of the screen plane.
    const Vector3 p =
        transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, transform()->position().z});
    return {p.x, p.y};
}

const RectTransform::UiParts& RectTransform::uiParts() {
    const GameObject* go = gameObject();
    // The cached pointers hold only as long as the stamp matches, so go through this method rather
    // than keeping them across component changes.
    if (partsStamp_ != go->componentsStamp()) {
        partsStamp_ = go->componentsStamp();
        parts_.group = go->GetComponent<CanvasGroup>();
        parts_.mask = go->GetComponent<RectMask2D>();
        parts_.layout = go->GetComponent<LayoutGroup>();
        parts_.graphics.clear();
        go->GetComponents<Graphic>(parts_.graphics);
    }
    return parts_;
}
