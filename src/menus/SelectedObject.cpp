/*
 * Switches an object's colour between selected and default through one private material. Awake
 * finds the renderer and its colour, then Select and Deselect set the flag and both go through
 * Paint, which does nothing without a renderer.
 */
#include "menus/SelectedObject.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

void SelectedObject::Awake() {
    rend = Ref<Renderer>(GetComponent<Renderer>());
    // Read before the first Paint, or Deselect would bring back the wrong colour.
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

void SelectedObject::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("IsSelected", isSelected_);
    t.Copied(rend);
    t.Copied(defaultColor);
    t.Copied(selectedColor);
}
