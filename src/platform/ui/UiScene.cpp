/*
 * Rebuilds a flat list of graphics by walking each root canvas depth first. Clip, alpha and
 * raycast state pass down the walk by value, so what a mask or group changes reaches its own
 * graphics and descendants but not its siblings. Drawing reads the list forwards and Raycast reads
 * it backwards. Refresh must run before Items or Raycast can reflect a change in the hierarchy.
 */
#include "platform/ui/UiScene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {
std::vector<UiDrawItem>& List() {
    static std::vector<UiDrawItem> items;
    return items;
}

struct WalkState {
    Canvas* canvas = nullptr;
    bool clipped = false;
    Rect clip;
    float alpha = 1;
    bool raycasts = true;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // The far edges never fall below the near ones, so rectangles that don't overlap give zero
    // size instead of a negative one: 0 to 10 against 20 to 30 becomes 20 to 20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Lays the object out in its parent's rectangle, then lists it and walks its children.
void Walk(GameObject* go, RectTransform* rt, const Rect& parentRect, WalkState st) {
    Rect rect = rt->ApplyLayout(parentRect);
    const RectTransform::UiParts& parts = rt->uiParts();
    if (const CanvasGroup* g = parts.group; g && g->enabled()) {
        const float a = std::clamp(g->alpha, 0.0f, 1.0f);
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25, while a group that ignores its
        // parents stays at 0.5.
        st.alpha = g->ignoreParentGroups ? a : st.alpha * a;
        st.raycasts = g->ignoreParentGroups ? g->blocksRaycasts : st.raycasts && g->blocksRaycasts;
    }
    if (const RectMask2D* m = parts.mask; m && m->enabled()) {
        const Rect own = rt->ScreenRect();
        st.clip = st.clipped ? Intersect(st.clip, own) : own;
        st.clipped = true;
    }
    for (Graphic* g : parts.graphics)
        if (g->isActiveAndEnabled())
            List().push_back({g, st.canvas, st.clipped, st.clip, st.alpha, st.raycasts && g->raycastTarget});

    // Arrange returning true means this object has to be laid out again, and the children must be
    // given the new rectangle, so this comes before the walk into them.
    if (LayoutGroup* layout = parts.layout; layout && layout->enabled() && layout->Arrange(rect))
        rect = rt->ApplyLayout(parentRect);
    for (Transform* child : go->transform()->children()) {
        GameObject* c = child->gameObject();
        // Skipping an inactive object drops its whole subtree from the list.
        if (!c->activeInHierarchy()) continue;
        RectTransform* crt = c->GetComponent<RectTransform>();
        if (!crt) continue;  // not a UI object: nothing below it is laid out either
        Walk(c, crt, rect, st);
    }
}
}  // namespace

void UiScene::Refresh() {
    List().clear();
    static std::vector<Canvas*> canvases;  // kept: no allocation per frame
    canvases.clear();
    Canvas::RootCanvases(canvases);
    for (Canvas* canvas : canvases) {
        RectTransform* rt = canvas->GetComponent<RectTransform>();
        if (!rt) continue;
        canvas->ApplyScreen();
        WalkState st;
        st.canvas = canvas;
        Walk(canvas->gameObject(), rt, {}, st);
    }
}

const std::vector<UiDrawItem>& UiScene::Items() {
    return List();
}

bool UiScene::Hits(const UiDrawItem& item, Vector2 p) {
    if (item.clipped && !item.clip.Contains(p)) return false;
    const Transform* t = item.graphic->transform();
    // The point takes the graphic's own depth before it is brought into local space, as a screen
    // point has none.
    const Vector3 local = t->InverseTransformPoint({p.x, p.y, t->position().z});
    return item.graphic->HitLocal({local.x, local.y});
}

Graphic* UiScene::Raycast(Vector2 p) {
    const auto& items = List();
    // Later items are drawn over earlier ones, so the first hit from the end is the topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycastable && Hits(*it, p)) return it->graphic;
    return nullptr;
}
