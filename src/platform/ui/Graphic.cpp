#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/ui/RectTransform.h"

void Graphic::DescribeFields(Fields& out) const {
    out["color"] = color;
    out["raycastTarget"] = raycastTarget;
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::HitLocal(Vector2 local) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}
