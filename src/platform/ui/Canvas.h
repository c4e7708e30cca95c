#pragma once
// The root of a UI tree, drawn over the 3D view ("screen space overlay").
//
// A root canvas covers the screen. It scales its tree from the reference resolution to
// the screen: scale = (w/refW)^(1-m) · (h/refH)^m with m = matchWidthOrHeight (0 follows
// the width, 1 the height; 0.5 weighs both, so a wider or taller screen than 16:9 neither
// crops nor shrinks the layout much). Its own rectangle is the screen in canvas units.
// With scaleWithScreenSize off, one canvas unit is scaleFactor pixels.
//
// Canvases draw in sortingOrder (ties: the one made first draws first); inside a
// canvas, objects draw in hierarchy order, so later siblings are on top. A canvas inside
// another canvas is an ordinary container of its parent's tree.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

class Canvas final : public Component {
    TT_COMPONENT(Canvas)
    void ListFields(FieldTable& t) override;

    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    bool scaleWithScreenSize = true;
    float constantScaleFactor = 1.0f;  // used when scaleWithScreenSize is off
    int sortingOrder = 0;

    float scaleFactor() const;
    bool isRootCanvas() const;
    // Sizes and places the root canvas on the current screen.
    void ApplyScreen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled root canvases in drawing order.
    static void RootCanvases(std::vector<Canvas*>& out);
};
