/*
 * Builds the mesh for a rectangle that may show a sprite. PopulateMesh takes the rectangle from
 * the RectTransform, fits it to the sprite's shape if asked, then picks one helper by type:
 * AddSliced, AddFilled or a single quad. The helpers work on positions and texture coordinates in
 * parallel, so cutting or moving an edge changes both. They append to the mesh they are given and
 * keep no state of their own.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace {
const char* ImageTypeName(ImageType t) {
    switch (t) {
        case ImageType::Simple:
            return "Simple";
        case ImageType::Sliced:
            return "Sliced";
        case ImageType::Filled:
            return "Filled";
    }
    return "?";
}

// The largest rectangle of the sprite's shape inside r, placed by the pivot.
Rect FitAspect(const Rect& r, Vector2 spriteSize, Vector2 pivot) {
    // Guards the divisions below; a degenerate size leaves the rectangle as it was.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = spriteSize.x / spriteSize.y;
    Vector2 size = r.size();
    // The side that is too long is cut. A square sprite in a 200 by 100 rectangle becomes 100 by
    // 100.
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    // The pivot shares out the space left over: with 100 units spare in x, pivot 0.5 moves the
    // result by 50, and pivot 0 keeps it at the left.
    const Vector2 origin = r.position() + Vector2::Scale(r.size() - size, pivot);
    return Rect(origin, size);
}

// Carries a point's relative place in area over to uv. area must have a width and height other
// than zero.
Vector2 MapUv(Vector2 p, const Rect& area, const Rect& uv) {
    return {uv.x + (p.x - area.x) / area.width * uv.width, uv.y + (p.y - area.y) / area.height * uv.height};
}

void AddSliced(UiMesh& mesh, const Rect& r, const Sprite& s, Color32 c, float unitsPerPixel, bool centre) {
    // border holds left, bottom, right and top in x, y, z and w, in sprite pixels.
    float left = s.border.x * unitsPerPixel, bottom = s.border.y * unitsPerPixel;
    float right = s.border.z * unitsPerPixel, top = s.border.w * unitsPerPixel;
    // Too small for the borders: shrink them together.
    if (left + right > r.width && left + right > 0) {
        // Both sides shrink by one factor to keep their proportion: borders of 20 and 40 in a
        // width of 30 give k = 0.5, so 10 and 20, and the middle column has no width left.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // These use the full border, not the shrunk one, so a squeezed border still shows all of its
    // art, only smaller. A border of 20 on a sprite 100 wide cuts at 0.2 of the uv width.
    const float us[4] = {s.uv.xMin(), s.uv.xMin() + s.border.x / s.size.x * s.uv.width,
                         s.uv.xMax() - s.border.z / s.size.x * s.uv.width, s.uv.xMax()};
    const float vs[4] = {s.uv.yMin(), s.uv.yMin() + s.border.y / s.size.y * s.uv.height,
                         s.uv.yMax() - s.border.w / s.size.y * s.uv.height, s.uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (!centre && x == 1 && y == 1) continue;
            // Drops empty cells, such as those of a missing border or a middle that was squeezed
            // away.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.AddQuad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                         Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c);
        }
}

// A fan from the centre sweeping amount × 360° from the origin side.
void AddRadial(UiMesh& mesh, const Rect& r, const Rect& uv, Color32 c, float amount, int origin,
               bool clockwise) {
    constexpr float kTau = 2 * Mathf::PI;
    const Vector2 centre = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    // Angles for origins 0 to 3, which are bottom, right, top and left, counted anticlockwise from
    // the positive x axis.
    const float starts[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
    const float start = starts[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTau;

    // Finds where a ray from the centre leaves the rectangle. tx and ty are the distances to the
    // side edges and to the top or bottom edge, and the nearer one is met first. A ray parallel to
    // an edge pair gets infinity instead of a division by nearly zero.
    auto edgePoint = [&](float angle) {
        const Vector2 d(std::cos(angle), std::sin(angle));
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : Mathf::Infinity;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : Mathf::Infinity;
        return centre + d * std::min(tx, ty);
    };
    // Holds angles from the start: 0, up to four corners, then the sweep, so six at most.
    float along[6];
    int n = 0;
    along[n++] = 0;
    for (Vector2 corner : {Vector2(hw, hh), Vector2(-hw, hh), Vector2(-hw, -hh), Vector2(hw, -hh)}) {
        // The corner's distance from the start, measured in the turning direction. In a square
        // filled from the bottom, the top right corner is at 135° anticlockwise but 225°
        // clockwise, so a half fill passes it only anticlockwise.
        const float rel = Mathf::Repeat((std::atan2(corner.y, corner.x) - start) * dir, kTau);
        // Corners inside the sweep need their own vertex, or a triangle would cut straight across
        // them. One exactly at either end is left out, as it would only add an empty triangle.
        if (rel > 0 && rel < sweep) along[n++] = rel;
    }
    // At most four corners: an insertion sort (std::sort here trips GCC's array-bounds check at -O3).
    for (int i = 2; i < n; ++i)
        for (int j = i; j > 1 && along[j] < along[j - 1]; --j) std::swap(along[j], along[j - 1]);
    along[n++] = sweep;

    const UiVertex mid{centre, MapUv(centre, r, uv), c};
    for (int i = 0; i + 1 < n; ++i) {
        const Vector2 a = edgePoint(start + dir * along[i]), b = edgePoint(start + dir * along[i + 1]);
        mesh.AddTriangle(mid, {a, MapUv(a, r, uv), c}, {b, MapUv(b, r, uv), c});
    }
}

void AddFilled(UiMesh& mesh, const Rect& r, const Rect& uv, Color32 c, const Image& img) {
    const float a = img.fillAmount();
    if (a <= 0) return;
    switch (img.fillMethod) {
        case FillMethod::Horizontal: {
            const bool fromRight = img.fillOrigin == FillOrigin::Right;
            // Rectangle and uv are cut by the same fraction, so the sprite is uncovered, not
            // squashed. At 0.25, a width of 200 filling from the right keeps the last 50 units and
            // the last quarter of the uv.
            const float w = r.width * a, uw = uv.width * a;
            mesh.AddQuad(
                fromRight ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height),
                fromRight ? Rect(uv.xMax() - uw, uv.y, uw, uv.height) : Rect(uv.x, uv.y, uw, uv.height), c);
            break;
        }
        case FillMethod::Vertical: {
            const bool fromTop = img.fillOrigin == FillOrigin::Top;
            const float h = r.height * a, uh = uv.height * a;
            mesh.AddQuad(fromTop ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h),
                         fromTop ? Rect(uv.x, uv.yMax() - uh, uv.width, uh) : Rect(uv.x, uv.y, uv.width, uh),
                         c);
            break;
        }
        // fillOrigin is a plain int read according to the method: 1 means right, top or radial
        // right.
        case FillMethod::Radial360:
            AddRadial(mesh, r, uv, c, a, img.fillOrigin, img.fillClockwise);
            break;
    }
}
}  // namespace

void Image::ListFields(FieldTable& t) {
    Graphic::ListFields(t);
    t.Show("sprite", [this] { return sprite ? sprite->name : ""; });
    t.Show("type", [this] { return ImageTypeName(type); });
    // Writes go through SetFillAmount so that the 0 to 1 range also holds here.
    t.Property("fillAmount", fillAmount_, [this](float v) { SetFillAmount(v); });
    t.Copied(sprite);
    t.Copied(type);
    t.Copied(fillMethod);
    t.Copied(fillOrigin);
    t.Copied(fillClockwise);
    t.Copied(preserveAspect);
    t.Copied(fillCenter);
    t.Copied(pixelsPerUnitMultiplier);
}

void Image::SetFillAmount(float amount) {
    // NaN is tested first because its comparisons are all false, so std::clamp would return it
    // unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (RectTransform* rt = rectTransform(); rt && sprite) {
        // Brings the anchors together so that sizeDelta alone decides the size.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = sprite->size;
    }
}

void Image::PopulateMesh(UiMesh& mesh, const MeshContext&) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Color32 c(color);
    const Rect uv = sprite ? sprite->uv : Rect(0, 0, 1, 1);
    mesh.SetTexture(sprite && sprite->texture ? sprite->texture.get() : nullptr);
    // Slicing is left out, since its borders keep their shape while the middle stretches.
    if (sprite && preserveAspect && type != ImageType::Sliced) r = FitAspect(r, sprite->size, rt->pivot);

    const bool sliceable = sprite && (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 ||
                                      sprite->border.w > 0);
    // A sliced image without a sprite or borders falls through to the plain quad. The floor of
    // 0.01 prevents division by zero; a multiplier of 2 draws a 20 pixel border 10 units wide.
    if (type == ImageType::Sliced && sliceable)
        AddSliced(mesh, r, *sprite, c, 1.0f / std::max(0.01f, pixelsPerUnitMultiplier), fillCenter);
    else if (type == ImageType::Filled)
        AddFilled(mesh, r, uv, c, *this);
    else
        mesh.AddQuad(r, uv, c);
}
