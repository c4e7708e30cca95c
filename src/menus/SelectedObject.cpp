#include "menus/SelectedObject.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

SelectedObject::SelectedObject(const SelectedObject& other)
    : Behaviour(other), rend(other.rend), defaultColor(other.defaultColor), selectedColor(other.selectedColor) {}

void SelectedObject::Awake() {
    rend = Ref<Renderer>(GetComponent<Renderer>());
    if (rend) defaultColor = rend->drawMaterial().color;
}

void SelectedObject::Select() {
    isSelected_ = true;
    Paint(selectedColor);
}

void SelectedObject::Deselect() {
    isSelected_ = false;
    Paint(defaultColor);
}

void SelectedObject::Paint(Color colour) {
    if (!rend) return;
    // Its own copy of the material, so the other objects sharing it keep their colour.
    if (!ownMaterial_) {
        ownMaterial_ = std::make_shared<Material>(rend->drawMaterial());
        rend->material = ownMaterial_;
    }
    ownMaterial_->color = colour;
}

void SelectedObject::DescribeFields(Fields& out) const {
    Behaviour::DescribeFields(out);
    out["IsSelected"] = isSelected_;
}
