/*
 * Lists the fields drawable components share and adds a RectTransform on Awake if there is none;
 * the default hit test reads that rectangle.
 */
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/ui/RectTransform.h"

void Graphic::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t("color", color);
    t("raycastTarget", raycastTarget);
    t.Copied(transitionTint);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::HitLocal(Vector2 local) const {
    // Without a RectTransform, no point hits.
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}
