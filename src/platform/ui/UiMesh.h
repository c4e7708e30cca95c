#pragma once
// What a graphic draws: triangles in its own space (origin at its pivot, canvas units),
// in runs that share a texture. The UI turns them into screen pixels for the batch.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/UiBatch.h"

class Texture2D;

class UiMesh {
  public:
    struct Run {
        const Texture2D* texture;  // null = plain white
        int first;
        int count;
    };

    void Clear() {
        vertices_.clear();
        runs_.clear();
    }
    // Triangles added from now on sample this texture.
    void SetTexture(const Texture2D* texture);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // An axis-aligned quad.
    void AddQuad(const Rect& area, const Rect& uv, Color32 color);
    // Adds another mesh's triangles after these.
    void Append(const UiMesh& other);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::vector<UiVertex>& vertices() { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }

  private:
    Run& Current();
    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    const Texture2D* texture_ = nullptr;
};
