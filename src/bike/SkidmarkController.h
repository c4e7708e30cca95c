#pragma once
// Tyre marks as one world-space dynamic mesh: a ring of 2048 sections, each joined to the one
// before it in its strip by a quad whose alpha is the wheel's slip. The oldest quads give way
// to the newest once the ring is full. Each bike makes its own from its skidmark template.
#include <array>
#include <memory>
#include <vector>

#include "bike/ISkidmarks.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

class Material;
class Mesh;
class MeshRenderer;

namespace Torvane {

struct SkidMarkSection {
    Vector3 Pos, Normal;
    Vector4 Tangent;
    Vector3 Posl, Posr;  // left and right edge
    Color32 Colour{0, 0, 0, 0};
    int LastIndex = 0;   // previous section of the same strip, -1 for a strip start
};

class SkidmarkController : public Behaviour, public ISkidmarks {
    TT_COMPONENT(SkidmarkController)
    void ListFields(FieldTable& t) override;
    SkidmarkController() = default;

    static constexpr int MaxSkidMarks = 2048;
    static constexpr float contact_Offset = 0.02f;
    static constexpr float MinDistance = 0.25f;
    static constexpr float MinDistanceSquare = MinDistance * MinDistance;
    static constexpr float MaxOpacity = 1;

    std::shared_ptr<Material> SkidmarkMaterial;
    float SkidmarkWidth = 0.5f;
    int markIndex = 0;

    // Opacity above 1 counts as 1; below 0 (or not a number) nothing is added and -1 returned.
    int AddSkidMark(Vector3 pos, Vector3 normal, float opacity, int lastIndex) override;
    // Returns the index to pass as lastIndex next time; -1 when nothing was added (alpha 0).
    int AddSkidMark(Vector3 pos, Vector3 normal, Color32 colour, int lastIndex);
    void SetSkidmarkWidth(float width) override { SkidmarkWidth = width; }

    const SkidMarkSection& Section(int i) const { return skidmarks[static_cast<size_t>(i)]; }
    const std::shared_ptr<Mesh>& mesh() const { return marksMesh; }
    // Slots whose quad joins two points (what the mesh draws).
    int drawnSections() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void UpdateSkidmarksMesh();
    void SetQuad(int slot, const SkidMarkSection& from, const SkidMarkSection& to);
    void CollapseQuad(int slot, Vector3 at);

    std::vector<SkidMarkSection> skidmarks;
    std::shared_ptr<Mesh> marksMesh;
    Ref<MeshRenderer> marksRenderer;
    bool meshUpdated = false, haveSetBounds = false;
    Color32 black{0, 0, 0, 0};
};

}  // namespace Torvane
