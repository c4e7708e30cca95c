#pragma once
// One view's draw list for a frame (a camera, or the sun for the shadow map), built on the CPU in
// both backends. Opaque mesh renderers that share a mesh, a shadow flag and what the shader cannot
// take per instance (texture and tiling, unlit, double-sided) become one instanced batch, each
// instance carrying its own colour, emission and specular; transparent ones are sorted back to
// front, and neighbours in that order that would batch alike share a draw; lines, trails and
// particles become triangles in one vertex buffer. Every vector keeps its capacity between frames,
// so building a queue does not allocate once it has reached the scene's size.
#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/EffectBuilder.h"

class Mesh;
class Material;
class MeshRenderer;
class EffectRenderer;

// Per-instance colour (rgba), emission (rgb) and specular (the emission's w), beside the
// instance's matrix.
struct InstanceLook {
    float color[4];
    float emission[4];
};

struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // the first instance's; colour and emission come from looks
    int firstInstance = 0;  // into RenderQueue::instances
    int instanceCount = 0;
    bool receiveShadows = true;
};

struct EffectBatch {
    const Material* material = nullptr;  // null: plain white, unlit
    bool particles = false;              // sprites without a texture get a soft round dot
    int firstVertex = 0;                 // into RenderQueue::effectVertices
    int vertexCount = 0;
};

class RenderQueue {
public:
    // groupByMeshOnly: for the shadow map, where the material does not matter.
    explicit RenderQueue(bool groupByMeshOnly = false) : groupByMeshOnly_(groupByMeshOnly) {}

    void Clear();
    // The view gives the back-to-front order of transparent renderers.
    void AddMesh(const MeshRenderer& renderer, const EffectView& view);
    void AddEffect(const EffectRenderer& renderer, const EffectView& view);
    // Sorts and fills the batches; call once after the last Add.
    void Finish();

    std::vector<Matrix4x4> instances;
    std::vector<InstanceLook> looks;     // one per instance
    std::vector<MeshBatch> opaque;       // instanced
    std::vector<MeshBatch> transparent;  // back to front
    std::vector<EffectVertex> effectVertices;
    std::vector<EffectBatch> effects;

    int meshRendererCount() const { return static_cast<int>(items_.size()); }
    int triangleCount() const;

private:
    struct Item {
        uint64_t batchKey;  // the material's shareable settings
        uint64_t meshId;
        float depth;  // transparent: larger is further from the view
        bool receiveShadows;
        bool transparent;
        int group;  // opaque: index into groups_
        const MeshRenderer* renderer;
    };
    // Opaque items that may share a batch: one material key, mesh and shadow flag.
    struct Group {
        uint64_t batchKey;
        uint64_t meshId;
        bool receiveShadows;
        int count;
        int next;  // Finish: where its next item goes
    };
    int GroupOf(uint64_t batchKey, uint64_t meshId, bool receiveShadows);
    void GrowSlots();

    bool groupByMeshOnly_;
    std::vector<Item> items_;
    std::vector<Item> sorted_;
    std::vector<Group> groups_;
    std::vector<int> slots_;  // open addressing into groups_; -1 is free
    std::vector<int> order_;  // groups in drawing order
};
