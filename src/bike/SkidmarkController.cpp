/*
 * Lays tyre marks into a fixed ring of sections, each owning one quad in a single shared mesh.
 * AddSkidMark stores a section, links it to the one before and rewrites only that slot's quad;
 * callers pass the returned index back in to continue a strip. Once the ring is full, new marks
 * replace the oldest. Mesh changes are only flagged during the frame, and LateUpdate applies them
 * together.
 */
#include "bike/SkidmarkController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Torvane {

namespace {
// Squared, to compare without a root: marks more than about 0.79 units apart are not joined.
constexpr float kNewStripDistanceSquare = 0.625f;
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void SkidmarkController::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("markIndex", markIndex);
    t("SkidmarkWidth", SkidmarkWidth);
    t.Show("drawnSections", [this] { return drawnSections(); });
    t.Show("hasStrips", [this] { return drawnSections() > 0; });
    t.Copied(SkidmarkMaterial);
}

int SkidmarkController::drawnSections() const {
    int n = 0;
    for (const SkidMarkSection& s : skidmarks)
        if (s.LastIndex >= 0 && s.Colour.a > 0) ++n;
    return n;
}

void SkidmarkController::Awake() {
    // The mesh is built in world coordinates.
    Transform* t = transform();
    if (t->position().sqrMagnitude() >= 1e-10f) t->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

void SkidmarkController::Start() {
    skidmarks.assign(MaxSkidMarks, SkidMarkSection{});
    marksMesh = std::make_shared<Mesh>();
    marksMesh->name = "Skidmarks";
    marksMesh->MarkDynamic();
    // The buffers get their full size here, four vertices and six indices per section, and later
    // code only overwrites slots. All indices start at 0, so unused slots are triangles without
    // area.
    const size_t vertices = MaxSkidMarks * 4;
    marksMesh->vertices.assign(vertices, Vector3::zero());
    marksMesh->normals.assign(vertices, Vector3::up());
    marksMesh->tangents.assign(vertices, Vector4(1, 0, 0, 1));
    marksMesh->colors.assign(vertices, black);
    marksMesh->uv.assign(vertices, Vector2::zero());
    marksMesh->triangles.assign(MaxSkidMarks * 6, 0);

    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    renderer->material = SkidmarkMaterial;
    renderer->mesh = marksMesh;
    marksRenderer = Ref<MeshRenderer>(renderer);
}

// Turns strength into alpha: 0.5 becomes 127. Anything under 1/255 becomes 0, which the other
// overload rejects with -1, so the caller's strip ends there.
int SkidmarkController::AddSkidMark(Vector3 pos, Vector3 normal, float opacity, int lastIndex) {
    // A slip that is not a number is no mark at all.
    if (!(opacity >= 0)) return -1;
    if (opacity > MaxOpacity) opacity = MaxOpacity;
    Color32 colour = black;
    colour.a = static_cast<uint8_t>(opacity * 255);
    return AddSkidMark(pos, normal, colour, lastIndex);
}

// Returns -1 when nothing is laid, the unchanged lastIndex when the wheel has barely moved, or
// else the new slot. Before Start has filled the ring it also returns -1, so the mesh is not
// touched before it exists.
int SkidmarkController::AddSkidMark(Vector3 pos, Vector3 normal, Color32 colour, int lastIndex) {
    if (colour.a == 0 || skidmarks.empty() || !Finite(pos) || !Finite(normal)) return -1;
    // An index outside the ring has no mark behind it: start a new strip.
    if (lastIndex < -1 || lastIndex >= MaxSkidMarks) lastIndex = -1;
    pos = pos + normal * contact_Offset;

    int previous = -1;
    Vector3 d;
    if (lastIndex != -1) {
        // Stored positions already include the contact offset, so it is added to pos before the
        // two are compared.
        d = pos - skidmarks[static_cast<size_t>(lastIndex)].Pos;
        if (d.sqrMagnitude() < MinDistanceSquare) return lastIndex;
        // Too long a gap leaves previous at -1, so the mark begins a new strip instead of
        // stretching a quad across the jump.
        if (d.sqrMagnitude() <= kNewStripDistanceSquare) previous = lastIndex;
    }

    SkidMarkSection& cur = skidmarks[static_cast<size_t>(markIndex)];
    cur.Pos = pos;
    cur.Normal = normal;
    cur.Colour = colour;
    cur.LastIndex = previous;
    if (previous != -1) {
        SkidMarkSection& prev = skidmarks[static_cast<size_t>(previous)];
        // At right angles to both travel and surface normal, so the strip lies flat on the ground
        // with half its width on each side.
        const Vector3 t = Vector3::Normalize(Vector3::Cross(d, normal));
        const Vector3 half = t * (SkidmarkWidth * 0.5f);
        cur.Posl = pos + half;
        cur.Posr = pos - half;
        cur.Tangent = Vector4(t.x, t.y, t.z, 1);
        // The first mark of a strip had no direction when it was laid, so it borrows the second
        // one's edges and tangent. SetQuad reads them as the near end of the second mark's quad.
        if (prev.LastIndex == -1) {
            prev.Tangent = cur.Tangent;
            prev.Posl = prev.Pos + half;
            prev.Posr = prev.Pos - half;
        }
    }
    // Must run before markIndex advances, since it redraws the slot markIndex names.
    UpdateSkidmarksMesh();
    const int written = markIndex;
    markIndex = (markIndex + 1) % MaxSkidMarks;
    return written;
}

void SkidmarkController::UpdateSkidmarksMesh() {
    const SkidMarkSection& cur = skidmarks[static_cast<size_t>(markIndex)];
    // A strip start draws nothing, and must not leave the quad this slot held before.
    if (cur.LastIndex == -1)
        CollapseQuad(markIndex, cur.Pos);
    else
        SetQuad(markIndex, skidmarks[static_cast<size_t>(cur.LastIndex)], cur);
    meshUpdated = true;
}

// Corners are copied into the slot, so reusing the earlier section's slot later does not bend this
// quad. Each end keeps its own colour, letting the mark fade along its length.
void SkidmarkController::SetQuad(int slot, const SkidMarkSection& from, const SkidMarkSection& to) {
    Mesh& m = *marksMesh;
    const size_t v = static_cast<size_t>(slot) * 4;
    m.vertices[v] = from.Posl;
    m.vertices[v + 1] = from.Posr;
    m.vertices[v + 2] = to.Posl;
    m.vertices[v + 3] = to.Posr;
    for (size_t k = 0; k < 4; ++k) {
        const SkidMarkSection& s = k < 2 ? from : to;
        m.normals[v + k] = s.Normal;
        m.tangents[v + k] = s.Tangent;
        m.colors[v + k] = s.Colour;
    }
    m.uv[v] = {0, 0};
    m.uv[v + 1] = {1, 0};
    m.uv[v + 2] = {0, 1};
    m.uv[v + 3] = {1, 1};
    const size_t t = static_cast<size_t>(slot) * 6;
    const uint32_t i = static_cast<uint32_t>(v);
    // Two triangles sharing the edge between corners 1 and 2, wound the same way. Slot 3 starts at
    // vertex 12 and index 18 and gets 12, 14, 13 and 14, 15, 13.
    m.triangles[t] = i;
    m.triangles[t + 1] = i + 2;
    m.triangles[t + 2] = i + 1;
    m.triangles[t + 3] = i + 2;
    m.triangles[t + 4] = i + 3;
    m.triangles[t + 5] = i + 1;
}

// All four corners land on one point, so the slot's triangles cover no area and its indices can
// stay as they are.
void SkidmarkController::CollapseQuad(int slot, Vector3 at) {
    Mesh& m = *marksMesh;
    const size_t v = static_cast<size_t>(slot) * 4;
    for (size_t k = 0; k < 4; ++k) {
        m.vertices[v + k] = at;
        m.colors[v + k] = black;
    }
}

void SkidmarkController::LateUpdate() {
    if (!meshUpdated || !marksMesh) return;
    if (!haveSetBounds) {
        // Never culled, wherever the marks are laid.
        marksMesh->bounds = Bounds(Vector3::zero(), Vector3(10000, 10000, 10000));
        haveSetBounds = true;
    }
    // Runs once per frame however many wheels added marks, and not at all in frames without a new
    // one.
    marksMesh->Apply();
    if (marksRenderer) marksRenderer->mesh = marksMesh;
    meshUpdated = false;
}

}  // namespace Torvane
