#pragma once
// The base of everything the UI draws (images, texts). A graphic draws its rectangle and,
// with raycastTarget, catches the pointer there: the topmost one under the pointer gets
// the events, even when it is fully transparent (invisible blockers are a tool).
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiMesh.h"

class RectTransform;

struct MeshContext {
    float pixelsPerUnit = 1;  // screen pixels per canvas unit here (canvas and object scale)
};

class Graphic : public Component {
  public:
    void ListFields(FieldTable& t) override;
    void Awake() override;

    Color color = Color::white();
    bool raycastTarget = true;
    // The state colour a selectable's transition sets; multiplies color.
    Color transitionTint = Color::white();

    RectTransform* rectTransform() const;
    void SetAlpha(float alpha) { color.a = alpha; }

    // Fills `mesh` in the object's own space with the graphic's colour (the tint and
    // group alpha are applied by the UI afterwards).
    virtual void PopulateMesh(UiMesh& mesh, const MeshContext& context) = 0;
    // A point in the object's own space: does it hit?
    virtual bool HitLocal(Vector2 local) const;
};
