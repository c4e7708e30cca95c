#pragma once
// Paints antialiased shapes into an RGBA picture for the procedural sprites (flags,
// faces, icons). Pixels are addressed with the origin at the bottom-left, y up; each
// shape is sampled 4×4 per pixel and laid over what is there.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

class Texture2D;

class SpritePainter {
  public:
    // The clear background is white with no alpha, so filtered edges do not darken.
    SpritePainter(int width, int height, Color background = Color(1, 1, 1, 0));

    int width() const { return w_; }
    int height() const { return h_; }

    // Any shape: `inside` is asked for sample points within `bounds`.
    void Fill(const Rect& bounds, const std::function<bool(Vector2)>& inside, Color color);
    void FillRect(const Rect& r, Color color);
    void FillRoundedRect(const Rect& r, float radius, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    void FillRing(Vector2 centre, float outer, float inner, Color color);
    // A ring from angle a0 to a1 (degrees, counter-clockwise from +x).
    void FillArc(Vector2 centre, float outer, float inner, float a0, float a1, Color color);
    // Even-odd filled polygon (any simple or star shape).
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    // A thick line with round ends.
    void FillLine(Vector2 a, Vector2 b, float thickness, Color color);
    // A five-pointed star pointing up.
    void FillStar(Vector2 centre, float outer, float inner, Color color, float rotationDegrees = 0);

    std::shared_ptr<Texture2D> ToTexture() const;

  private:
    void Blend(int x, int y, Color c, float coverage);
    int w_, h_;
    std::vector<Color> px_;
};
