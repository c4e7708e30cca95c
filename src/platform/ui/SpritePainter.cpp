/*
 * Rasterises shapes onto a canvas of float colours by asking, point by point, whether a sample
 * lies inside. The shape methods all end in Fill, directly or through another shape; Fill turns
 * the share of samples hit into a coverage and hands it to Blend. Later shapes lie over earlier
 * ones, so the order of calls shows in the picture, which ToTexture finally copies into a new
 * texture.
 */
#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Texture2D.h"

// Sizes below 1 become 1, so there is always a pixel. The buffer is sized from w_ and h_, which
// must stay declared before px_ to be initialised first.
SpritePainter::SpritePainter(int width, int height, Color background)
    : w_(std::max(1, width)),
      h_(std::max(1, height)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(h_), background) {}

// Lays a colour over the pixel with alpha kept separate from the colour, hence the division by
// outA. An opaque shape at coverage 0.5 over a clear pixel gives alpha 0.5 and the shape's unmixed
// colour. The coordinates are not checked here; Fill clips them.
void SpritePainter::Blend(int x, int y, Color c, float coverage) {
    Color& d = px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    const float a = c.a * coverage;
    const float outA = a + d.a * (1 - a);
    // Both layers are fully transparent, and dividing would fail.
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

void SpritePainter::Fill(const Rect& bounds, const std::function<bool(Vector2)>& inside, Color color) {
    constexpr int kSamples = 4;
    // Rounds outwards to whole pixels and clips to the canvas: bounds from 2.3 to 5.1 visit
    // columns 2 to 5. Parts of a shape outside its bounds may be lost.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.xMin())));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.yMin())));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(bounds.xMax())));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(bounds.yMax())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            // The samples sit at 0.125, 0.375, 0.625 and 0.875 in each direction; 8 hits of 16
            // give coverage 0.5.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples})) ++hits;
            if (hits) Blend(x, y, color, static_cast<float>(hits) / (kSamples * kSamples));
        }
}

void SpritePainter::FillRect(const Rect& r, Color color) {
    Fill(
        r, [&](Vector2 p) { return r.Contains(p); }, color);
}

void SpritePainter::FillRoundedRect(const Rect& r, float radius, Color color) {
    // Capped at half the shorter side, where the corners meet.
    const float rad = std::min({radius, r.width * 0.5f, r.height * 0.5f});
    Fill(
        r,
        [&](Vector2 p) {
            // Distances by which the point lies outside the rectangle inset by rad, so both are
            // non-zero only in the corners. With rad 10, a point 4 in from two edges gives 36 + 36
            // = 72, within 100; one 2 in gives 128 and is cut off.
            const float dx = std::max({r.xMin() + rad - p.x, 0.0f, p.x - (r.xMax() - rad)});
            const float dy = std::max({r.yMin() + rad - p.y, 0.0f, p.y - (r.yMax() - rad)});
            return r.Contains(p) && dx * dx + dy * dy <= rad * rad;
        },
        color);
}

void SpritePainter::FillCircle(Vector2 c, float radius, Color color) {
    FillRing(c, radius, 0, color);
}

void SpritePainter::FillRing(Vector2 c, float outer, float inner, Color color) {
    FillArc(c, outer, inner, 0, 360, color);
}

void SpritePainter::FillArc(Vector2 c, float outer, float inner, float a0, float a1, Color color) {
    const bool full = a1 - a0 >= 360;
    Fill(
        Rect(c.x - outer, c.y - outer, outer * 2, outer * 2),
        [&](Vector2 p) {
            const float d2 = (p - c).sqrMagnitude();
            if (d2 > outer * outer || d2 < inner * inner) return false;
            if (full) return true;
            // The angle is measured from a0 and wrapped, so arcs may cross zero. From 350 to 370,
            // a point at 5 degrees becomes 15, within the span of 20.
            const float a = Mathf::Repeat(std::atan2(p.y - c.y, p.x - c.x) * Mathf::Rad2Deg - a0, 360);
            return a <= a1 - a0;
        },
        color);
}

void SpritePainter::FillPolygon(const std::vector<Vector2>& pts, Color color) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (Vector2 p : pts)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    Fill(
        Rect::MinMaxRect(x0, y0, x1, y1),
        [&](Vector2 p) {
            bool in = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Vector2 a = pts[i], b = pts[j];
                // Counts the edges crossed by a ray going right from the point; an odd number
                // means inside. The uneven comparison counts a shared corner once and skips
                // horizontal edges, so the division is never by zero.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    in = !in;
            }
            return in;
        },
        color);
}

void SpritePainter::FillLine(Vector2 a, Vector2 b, float thickness, Color color) {
    const float r = thickness * 0.5f;
    const Rect bounds = Rect::MinMaxRect(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r,
                                         std::max(a.x, b.x) + r, std::max(a.y, b.y) + r);
    const Vector2 ab = b - a;
    // The floor keeps a line whose ends coincide from dividing by zero; it paints a dot.
    const float len2 = std::max(1e-6f, ab.sqrMagnitude());
    Fill(
        bounds,
        [&](Vector2 p) {
            // The nearest point of the segment; clamping it to the ends is what rounds them.
            const float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
            return (p - (a + ab * t)).sqrMagnitude() <= r * r;
        },
        color);
}

void SpritePainter::FillStar(Vector2 c, float outer, float inner, Color color, float rotationDegrees) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, starting straight up and alternating between outer and
        // inner radius: a tip at 90, a notch at 126.
        const float a = (90 + rotationDegrees + i * 36.0f) * Mathf::Deg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    FillPolygon(pts, color);
}

std::shared_ptr<Texture2D> SpritePainter::ToTexture() const {
    auto tex = std::make_shared<Texture2D>(w_, h_);
    std::vector<Color32> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) out[i] = Color32(px_[i]);
    tex->SetPixels(out);
    tex->Apply();
    return tex;
}
