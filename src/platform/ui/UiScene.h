#pragma once
// The live UI as a flat list: every canvas laid out, every visible graphic in drawing
// order (canvases by sortingOrder, then hierarchy order), with the clip rectangle and the
// canvas-group alpha it is drawn with. Drawing and pointer hits both read this list, so
// what is on top for the eye is on top for the finger.
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

class Canvas;
class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    bool clipped = false;
    Rect clip;                 // screen pixels
    float alpha = 1;           // canvas groups above
    bool raycastable = false;  // a raycast target not let through by a canvas group
};

class UiScene {
  public:
    // Lays out every enabled root canvas and rebuilds the list. Call again after changing
    // the hierarchy; the list holds plain pointers valid until then.
    static void Refresh();
    static const std::vector<UiDrawItem>& Items();
    // The topmost raycast target under a screen point (from the last Refresh), or null.
    static Graphic* Raycast(Vector2 screenPoint);
    static bool Hits(const UiDrawItem& item, Vector2 screenPoint);
};
