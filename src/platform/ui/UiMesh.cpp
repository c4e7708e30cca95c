/*
 * Stores triangles as one flat vertex list, plus runs that mark which consecutive vertices share a
 * texture. SetTexture only remembers the texture; a run opens in Current when a triangle arrives,
 * so switching textures without drawing leaves no empty run.
 */
#include "platform/ui/UiMesh.h"

void UiMesh::SetTexture(const Texture2D* texture) {
    texture_ = texture;
}

UiMesh::Run& UiMesh::Current() {
    if (runs_.empty() || runs_.back().texture != texture_)
        runs_.push_back({texture_, static_cast<int>(vertices_.size()), 0});
    return runs_.back();
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    Run& run = Current();
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    run.count += 3;
}

void UiMesh::AddQuad(const Rect& area, const Rect& uv, Color32 color) {
    const UiVertex bl{{area.xMin(), area.yMin()}, {uv.xMin(), uv.yMin()}, color};
    const UiVertex tl{{area.xMin(), area.yMax()}, {uv.xMin(), uv.yMax()}, color};
    const UiVertex tr{{area.xMax(), area.yMax()}, {uv.xMax(), uv.yMax()}, color};
    const UiVertex br{{area.xMax(), area.yMin()}, {uv.xMax(), uv.yMin()}, color};
    AddTriangle(bl, tl, tr);
    AddTriangle(bl, tr, br);
}

// Run starts shift by the vertices already here: after 6 vertices, a run starting at 0 starts at
// 6. A first run with the same texture that continues the last one is merged into it.
void UiMesh::Append(const UiMesh& other) {
    const int offset = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (const Run& run : other.runs_) {
        if (!runs_.empty() && runs_.back().texture == run.texture && runs_.back().first + runs_.back().count == offset + run.first)
            runs_.back().count += run.count;
        else
            runs_.push_back({run.texture, offset + run.first, run.count});
    }
    if (!other.runs_.empty()) texture_ = other.texture_;
}
