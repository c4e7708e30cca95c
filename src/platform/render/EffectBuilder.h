#pragma once
// Camera-facing geometry for lines, trails and particles, written as a plain triangle list into a
// buffer that is kept from frame to frame (clear() keeps the capacity, so building does not
// allocate once the buffer has grown).
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

struct EffectVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
};

// Where the camera looks from, for turning ribbons and sprites towards it.
struct EffectView {
    Vector3 position;
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
    Vector3 forward = Vector3::forward();
    bool orthographic = false;
};

class EffectBuilder {
public:
    explicit EffectBuilder(std::vector<EffectVertex>& out) : out_(out) {}

    EffectView view;

    // A strip through the points, each point with its own width and colour, turned to face the
    // camera; u runs 0..1 along the strip, v across it.
    void Ribbon(const Vector3* points, const float* widths, const Color32* colors, int count, bool closed = false);
    // A square sprite facing the camera.
    void Billboard(Vector3 center, float size, Color32 color);
    // A sprite stretched along a world direction (rain streaks, sparks); length in world units.
    void Streak(Vector3 center, Vector3 direction, float length, float width, Color32 color);

    int vertexCount() const { return static_cast<int>(out_.size()); }

private:
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uvA, Vector2 uvC, Color32 ca, Color32 cb);
    Vector3 SideFacingCamera(Vector3 at, Vector3 along) const;
    std::vector<EffectVertex>& out_;
};
