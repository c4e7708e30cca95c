/*
 * Sizes root canvases to the screen and lists them in drawing order. Enabled canvases register
 * themselves in a shared list, which RootCanvases filters and sorts. ApplyScreen works out a
 * root's rectangle from scaleFactor, so it has to run again after the screen size or the scaling
 * fields change.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

void Canvas::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t("sortingOrder", sortingOrder);
    t.Show("scaleFactor", [this] { return scaleFactor(); });
    t.Copied(referenceResolution);
    t.Copied(matchWidthOrHeight);
    t.Copied(scaleWithScreenSize);
    t.Copied(constantScaleFactor);
}

float Canvas::scaleFactor() const {
    // A zero or negative constant falls back to 1, since ApplyScreen divides by the result.
    if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    const float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms weighs doubling and halving evenly. With a 1920x1080 reference on a
    // 3840x1080 screen, logW is 1 and logH is 0, so m = 0.5 gives 2^0.5, about 1.41.
    const float logW = std::log2(static_cast<float>(Screen::width()) / rw);
    const float logH = std::log2(static_cast<float>(Screen::height()) / rh);
    return std::exp2(logW * (1 - m) + logH * m);
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::ApplyScreen() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !isRootCanvas()) return;
    const float s = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // With both anchors on one point, sizeDelta is the full size in canvas units; the scale s set
    // below brings it back to screen pixels.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f, 0.5f);
    rt->anchoredPosition = Vector2::zero();
    rt->sizeDelta = screen / s;
    Transform* t = transform();
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0);
    // Each setter runs only on a difference, so repeated calls on an unchanged screen leave the
    // transform alone.
    if (!(t->position() == centre)) t->SetPosition(centre);
    if (!(t->localScale() == Vector3(s, s, s))) t->SetLocalScale({s, s, s});
    if (!(t->localRotation() == Quaternion::identity())) t->SetLocalRotation(Quaternion::identity());
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
}
