/*
 * Collects the frame's 2D triangles into one shared vertex list, cut into draw commands that each
 * cover a consecutive range of it. AddTriangles() extends the last command when clip and texture
 * allow and otherwise opens a new one, so submission order is kept and only neighbours merge.
 */
#include "platform/render/UiBatch.h"

#include <string>

#include "platform/core/Log.h"

namespace {

struct UiBatchStorage {
    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;
};

UiBatchStorage& Storage() {
    static UiBatchStorage storage;
    return storage;
}

// A null clip matches only an unclipped command; a rectangle must be equal, not merely overlap.
bool SameClip(const UiDrawCommand& cmd, const Rect* clipRect) {
    if (clipRect == nullptr) return !cmd.clipped;
    return cmd.clipped && cmd.clipRect == *clipRect;
}

}  // namespace

void UiBatch::Clear() {
    UiBatchStorage& s = Storage();
    s.vertices.clear();
    s.commands.clear();
}

void UiBatch::AddTriangles(const UiVertex* vertices, int count, const Texture2D* texture, const Rect* clipRect) {
    if (vertices == nullptr || count <= 0) return;
    if (count % 3 != 0) {
        Debug::LogWarning("UiBatch::AddTriangles: " + std::to_string(count) +
                          " vertices is not a whole number of triangles; the remainder is dropped");
        // 7 vertices become 6, while 2 become 0 and leave nothing to add.
        count -= count % 3;
        if (count == 0) return;
    }
    UiBatchStorage& s = Storage();
    // Plain triangles ride along with whatever texture is bound, marked to skip its sample, so
    // panels, text and icons in between do not each cost a draw.
    const bool plain = texture == nullptr;
    // Only the last command is considered, because joining an earlier one would change what is
    // drawn on top. Six plain vertices, three with texture A and three with B give two commands:
    // vertices 0 to 8 with A, then 9 to 11 with B.
    const bool joins = !s.commands.empty() && SameClip(s.commands.back(), clipRect) &&
                       (plain || s.commands.back().texture == nullptr || s.commands.back().texture == texture);
    if (!joins) {
        UiDrawCommand cmd;
        cmd.firstVertex = static_cast<int>(s.vertices.size());
        cmd.texture = texture;
        cmd.clipped = clipRect != nullptr;
        if (clipRect != nullptr) cmd.clipRect = *clipRect;
        s.commands.push_back(cmd);
    }
    UiDrawCommand& cmd = s.commands.back();
    // A command that began plain takes on the first texture that joins it.
    if (!plain) cmd.texture = texture;
    const size_t first = s.vertices.size();
    s.vertices.insert(s.vertices.end(), vertices, vertices + count);
    // The caller's uvs are overwritten in the stored copy, as this command may hold a texture now
    // or gain one later.
    if (plain)
        for (size_t i = first; i < s.vertices.size(); ++i) s.vertices[i].uv = Vector2(UiVertex::kUntextured, 0);
    cmd.vertexCount += count;
}

int UiBatch::TriangleCount() { return static_cast<int>(Storage().vertices.size() / 3); }

const std::vector<UiVertex>& UiBatch::Vertices() { return Storage().vertices; }

const std::vector<UiDrawCommand>& UiBatch::Commands() { return Storage().commands; }
