/*
 * Collects one view's meshes and effects and turns them into batches; the calls must run Clear,
 * the adds, then one Finish. AddMesh counts each opaque item into a group found through a hash
 * table, while a transparent item only records its depth. Finish turns the group counts into start
 * offsets, places the items with a counting sort and merges matching neighbours into batches.
 * Effects skip that stage: their vertices and batches are complete as soon as they are added.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

void RenderQueue::Clear() {
    items_.clear();
    groups_.clear();
    // The table keeps its size, but its entries index groups_, which was just emptied, so each
    // slot must go back to free.
    std::fill(slots_.begin(), slots_.end(), -1);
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
    // The flags fill the low three bits. Texture id 5 on a lit, opaque, double-sided material
    // gives 5 * 8 + 2 = 42; no texture counts as id 0.
    return ((texture ? texture->id() : 0) << 3) | flags;
}

// Tiling is compared here but is not in the key, so materials that differ only in tiling fall into
// one group and Finish splits them into separate batches. A new setting that the shader cannot
// take per instance has to be compared here.
bool SharesBatch(const Material& a, const Material& b) {
    return a.mainTexture() == b.mainTexture() && a.textureScale == b.textureScale && a.textureOffset == b.textureOffset &&
           a.unlit == b.unlit && a.doubleSided == b.doubleSided && a.transparent == b.transparent;
}

InstanceLook LookOf(const Material& m) {
    return {{m.color.r, m.color.g, m.color.b, m.color.a}, {m.emission.r, m.emission.g, m.emission.b, m.specular}};
}

size_t SlotOf(uint64_t batchKey, uint64_t meshId, bool receiveShadows, size_t mask) {
    const uint64_t h = (batchKey * 0x9E3779B97F4A7C15ull) ^ (meshId * 0xC2B2AE3D27D4EB4Full) ^ (receiveShadows ? 1u : 0u);
    // Multiplying carries differences upwards, so the high bits are folded down before masking.
    // The mask needs a table size that is a power of two, which GrowSlots keeps by starting at 64
    // and doubling.
    return static_cast<size_t>(h ^ (h >> 29)) & mask;
}
}  // namespace

int RenderQueue::GroupOf(uint64_t batchKey, uint64_t meshId, bool receiveShadows) {
    // Growing at half full, such as at 32 groups in 64 slots, always leaves a free slot, and the
    // endless probe below relies on that to stop. It also creates the table on first use, when
    // both sizes are 0.
    if (groups_.size() * 2 >= slots_.size()) GrowSlots();
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(batchKey, meshId, receiveShadows, mask);; i = (i + 1) & mask) {
        const int g = slots_[i];
        if (g < 0) {
            slots_[i] = static_cast<int>(groups_.size());
            // The count starts at 1 because the item that asked for the group is already its first
            // member.
            groups_.push_back({batchKey, meshId, receiveShadows, 1, 0});
            return slots_[i];
        }
        Group& group = groups_[static_cast<size_t>(g)];
        if (group.batchKey == batchKey && group.meshId == meshId && group.receiveShadows == receiveShadows) {
            ++group.count;
            return g;
        }
    }
}

void RenderQueue::GrowSlots() {
    slots_.assign(std::max<size_t>(64, slots_.size() * 2), -1);
    const size_t mask = slots_.size() - 1;
    for (size_t g = 0; g < groups_.size(); ++g) {
        // Groups are distinct already, so reinserting only needs the next free slot and no key
        // comparison.
        size_t i = SlotOf(groups_[g].batchKey, groups_[g].meshId, groups_[g].receiveShadows, mask);
        while (slots_[i] >= 0) i = (i + 1) & mask;
        slots_[i] = static_cast<int>(g);
    }
}

void RenderQueue::AddMesh(const MeshRenderer& renderer, const EffectView& view) {
    const Mesh* mesh = renderer.mesh.get();
    if (!mesh || mesh->triangles.empty()) return;
    const Material& material = renderer.drawMaterial();
    Item item;
    item.meshId = mesh->id();
    // For a mesh-only queue the key and both flags are constant, so the mesh alone separates
    // groups, and a transparent material is queued as opaque.
    item.batchKey = groupByMeshOnly_ ? 0 : BatchKey(material);
    item.receiveShadows = !groupByMeshOnly_ && renderer.receiveShadows;
    item.transparent = !groupByMeshOnly_ && material.transparent;
    // Seen straight along an orthographic view, depth is the distance along it, not from the eye.
    const Vector3 offset = renderer.transform()->position() - view.position;
    // The squared distance sorts like the distance itself and saves a square root.
    item.depth = !item.transparent ? 0.0f : view.orthographic ? Vector3::Dot(offset, view.forward) : offset.sqrMagnitude();
    item.group = item.transparent ? -1 : GroupOf(item.batchKey, item.meshId, item.receiveShadows);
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
    // Opaque first, grouped by material then mesh; transparent last, furthest first. A view has a
    // few dozen groups and hundreds of items: the groups are sorted and the items counted into them.
    order_.resize(groups_.size());
    for (size_t g = 0; g < order_.size(); ++g) order_[g] = static_cast<int>(g);
    std::sort(order_.begin(), order_.end(), [this](int a, int b) {
        const Group& x = groups_[static_cast<size_t>(a)];
        const Group& y = groups_[static_cast<size_t>(b)];
        if (x.batchKey != y.batchKey) return x.batchKey < y.batchKey;
        if (x.meshId != y.meshId) return x.meshId < y.meshId;
        return x.receiveShadows < y.receiveShadows;
    });
    int opaqueCount = 0;
    for (int g : order_) {
        Group& group = groups_[static_cast<size_t>(g)];
        // Groups of 3, 2 and 4 items, in drawing order, start at 0, 3 and 5, and the transparent
        // items begin at 9.
        group.next = opaqueCount;
        opaqueCount += group.count;
    }
    sorted_.resize(items_.size());
    size_t back = static_cast<size_t>(opaqueCount);
    for (const Item& item : items_)
        sorted_[item.transparent ? back++ : static_cast<size_t>(groups_[static_cast<size_t>(item.group)].next++)] = item;
    // Only the tail is sorted; the opaque part is already in its final order.
    std::sort(sorted_.begin() + opaqueCount, sorted_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

    // One key serves both lists because all opaque items come first: at the first transparent item
    // its list is still empty, so the opaque key is never compared with it.
    uint64_t lastKey = 0;
    for (const Item& item : sorted_) {
        const int index = static_cast<int>(instances.size());
        const Material& material = item.renderer->drawMaterial();
        // The matrix and look are added for each item before the merge test, so both arrays stay
        // in step and every batch covers one unbroken run of instances.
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
    // Effect geometry has no indices, so three vertices make one triangle.
    return total + static_cast<int>(effectVertices.size() / 3);
}
