#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

void RenderQueue::Clear() {
    items_.clear();
    instances.clear();
    looks.clear();
    opaque.clear();
    transparent.clear();
    effectVertices.clear();
    effects.clear();
}

namespace {
// Materials batch by what the shader cannot take per instance (colour, emission and specular
// travel with each instance). The key orders the sort; SharesBatch decides, so settings that
// happen to share a key never draw alike.
uint64_t BatchKey(const Material& m) {
    const Texture2D* texture = m.mainTexture();
    const uint64_t flags = (m.unlit ? 1u : 0u) | (m.doubleSided ? 2u : 0u) | (m.transparent ? 4u : 0u);
    return ((texture ? texture->id() : 0) << 3) | flags;
}

bool SharesBatch(const Material& a, const Material& b) {
    return a.mainTexture() == b.mainTexture() && a.textureScale == b.textureScale && a.textureOffset == b.textureOffset &&
           a.unlit == b.unlit && a.doubleSided == b.doubleSided && a.transparent == b.transparent;
}

InstanceLook LookOf(const Material& m) {
    return {{m.color.r, m.color.g, m.color.b, m.color.a}, {m.emission.r, m.emission.g, m.emission.b, m.specular}};
}
}  // namespace

void RenderQueue::AddMesh(const MeshRenderer& renderer, const EffectView& view) {
    const Mesh* mesh = renderer.mesh.get();
    if (!mesh || mesh->triangles.empty()) return;
    const Material& material = renderer.drawMaterial();
    Item item;
    item.meshId = mesh->id();
    item.batchKey = groupByMeshOnly_ ? 0 : BatchKey(material);
    item.receiveShadows = !groupByMeshOnly_ && renderer.receiveShadows;
    item.transparent = !groupByMeshOnly_ && material.transparent;
    // Seen straight along an orthographic view, depth is the distance along it, not from the eye.
    const Vector3 offset = renderer.transform()->position() - view.position;
    item.depth = !item.transparent ? 0.0f : view.orthographic ? Vector3::Dot(offset, view.forward) : offset.sqrMagnitude();
    item.renderer = &renderer;
    items_.push_back(item);
}

void RenderQueue::AddEffect(const EffectRenderer& renderer, const EffectView& view) {
    EffectBuilder builder(effectVertices);
    builder.view = view;
    const int first = builder.vertexCount();
    renderer.AppendGeometry(builder);
    const int count = builder.vertexCount() - first;
    if (count == 0) return;
    EffectBatch batch;
    batch.material = renderer.material.get();
    batch.particles = renderer.kind() == RendererKind::Particles;
    batch.firstVertex = first;
    batch.vertexCount = count;
    // Neighbours with the same look share one draw.
    if (!effects.empty() && effects.back().material == batch.material && effects.back().particles == batch.particles &&
        effects.back().firstVertex + effects.back().vertexCount == first) {
        effects.back().vertexCount += count;
        return;
    }
    effects.push_back(batch);
}

void RenderQueue::Finish() {
    // Opaque first, grouped by material then mesh; transparent last, furthest first.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        if (a.batchKey != b.batchKey) return a.batchKey < b.batchKey;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.receiveShadows < b.receiveShadows;
    });
    uint64_t lastKey = 0;
    for (const Item& item : items_) {
        const int index = static_cast<int>(instances.size());
        const Material& material = item.renderer->drawMaterial();
        instances.push_back(item.renderer->transform()->localToWorldMatrix());
        looks.push_back(LookOf(material));
        // Transparent neighbours in the back-to-front order that look alike share a draw: the
        // instances still draw in that order.
        std::vector<MeshBatch>& list = item.transparent ? transparent : opaque;
        if (!list.empty()) {
            MeshBatch& last = list.back();
            if (last.mesh == item.renderer->mesh.get() && last.receiveShadows == item.receiveShadows &&
                lastKey == item.batchKey && (groupByMeshOnly_ || SharesBatch(*last.material, material))) {
                ++last.instanceCount;
                continue;
            }
        }
        lastKey = item.batchKey;
        list.push_back({item.renderer->mesh.get(), &material, index, 1, item.receiveShadows});
    }
}

int RenderQueue::triangleCount() const {
    int total = 0;
    for (const MeshBatch& b : opaque) total += b.mesh->triangleCount() * b.instanceCount;
    for (const MeshBatch& b : transparent) total += b.mesh->triangleCount() * b.instanceCount;
    return total + static_cast<int>(effectVertices.size() / 3);
}
