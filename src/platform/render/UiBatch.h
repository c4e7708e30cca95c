#pragma once
// The 2D layer: triangles in screen pixels, drawn after every 3D camera in submission order,
// alpha-blended, without depth. The UI and the debug overlay fill it during the frame; the
// renderer draws it and calls Clear() at the end of Render(). Storage is kept across frames,
// so once the buffers have grown to a frame's size, adding triangles does not allocate.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

class Texture2D;

struct UiVertex {
    // A u this low marks a plain vertex: its colour is drawn as it is, whatever texture is bound.
    static constexpr float kUntextured = -1.0e4f;
    Vector2 position;  // screen pixels, origin bottom-left, y up
    Vector2 uv;
    Color32 color;     // multiplied by the texture sample (texture alpha multiplies alpha)
};

// A run of consecutive triangles sharing one texture (plain ones join any) and one clip rectangle.
struct UiDrawCommand {
    int firstVertex = 0;
    int vertexCount = 0;
    const Texture2D* texture = nullptr;  // null: every triangle is plain
    bool clipped = false;
    Rect clipRect;                       // screen pixels; meaningful when clipped
};

class UiBatch {
public:
    static void Clear();
    // count must be a multiple of 3; a trailing partial triangle is dropped with a warning.
    // Consecutive calls with the same texture and clip are merged into one draw command; plain
    // calls (no texture) merge with their textured neighbours.
    // The texture must outlive this frame's Render().
    static void AddTriangles(const UiVertex* vertices, int count, const Texture2D* texture,
                             const Rect* clipRect = nullptr);

    static int TriangleCount();
    static const std::vector<UiVertex>& Vertices();
    static const std::vector<UiDrawCommand>& Commands();
};
