#pragma once
// Marks the chosen object by painting it green; deselecting gives it its own colour back.
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

class Material;

class SelectedObject : public Behaviour {
    TT_COMPONENT(SelectedObject)
    void ListFields(FieldTable& t) override;
    SelectedObject() = default;

    Ref<Renderer> rend;
    Color defaultColor = Color::white();
    Color selectedColor{0, 1, 0, 1};

    bool IsSelected() const { return isSelected_; }
    void Awake() override;
    void Select();
    void Deselect();

private:
    void Paint(Color colour);
    bool isSelected_ = false;
    std::shared_ptr<Material> ownMaterial_;
};
