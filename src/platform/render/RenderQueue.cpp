#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

void RenderQueue::Clear() {
    items_.clear();
    instances.clear();
    opaque.clear();
    transparent.clear();
    effectVertices.clear();
    effects.clear();
}

void RenderQueue::AddMesh(const MeshRenderer& renderer, Vector3 viewPosition) {
    const Mesh* mesh = renderer.mesh.get();
    if (!mesh || mesh->triangles.empty()) return;
    const Material& material = renderer.drawMaterial();
    Item item;
    item.meshId = mesh->id();
    item.materialId = groupByMeshOnly_ ? 0 : material.id();
    item.receiveShadows = !groupByMeshOnly_ && renderer.receiveShadows;
    item.transparent = !groupByMeshOnly_ && material.transparent;
    item.distanceSq = item.transparent ? (renderer.transform()->position() - viewPosition).sqrMagnitude() : 0.0f;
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
        if (a.transparent) return a.distanceSq > b.distanceSq;
        if (a.materialId != b.materialId) return a.materialId < b.materialId;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.receiveShadows < b.receiveShadows;
    });
    for (const Item& item : items_) {
        const int index = static_cast<int>(instances.size());
        instances.push_back(item.renderer->transform()->localToWorldMatrix());
        if (item.transparent) {
            transparent.push_back({item.renderer->mesh.get(), &item.renderer->drawMaterial(), index, 1, item.receiveShadows});
            continue;
        }
        if (!opaque.empty()) {
            MeshBatch& last = opaque.back();
            if (last.mesh == item.renderer->mesh.get() && last.receiveShadows == item.receiveShadows &&
                (groupByMeshOnly_ || last.material == &item.renderer->drawMaterial())) {
                ++last.instanceCount;
                continue;
            }
        }
        opaque.push_back({item.renderer->mesh.get(), &item.renderer->drawMaterial(), index, 1, item.receiveShadows});
    }
}

int RenderQueue::triangleCount() const {
    int total = 0;
    for (const MeshBatch& b : opaque) total += b.mesh->triangleCount() * b.instanceCount;
    for (const MeshBatch& b : transparent) total += b.mesh->triangleCount();
    return total + static_cast<int>(effectVertices.size() / 3);
}
