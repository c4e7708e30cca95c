#pragma once
// A polyline drawn as a camera-facing strip, width and colour blended from start to end.
#include <vector>

#include "platform/render/EffectRenderer.h"

class LineRenderer final : public EffectRenderer {
    TT_COMPONENT(LineRenderer)
    void ListFields(FieldTable& t) override;
    LineRenderer() : EffectRenderer(RendererKind::Line) { castShadows = false; }
    LineRenderer(const LineRenderer& other) = default;

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;  // false: positions are in the object's local space
    bool loop = false;          // join the last point back to the first

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (GetPosition gives zero).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions);

    Bounds bounds() const override;
    void AppendGeometry(EffectBuilder& out) const override;

private:
    Vector3 WorldPoint(int index) const;
    std::vector<Vector3> positions_;
    // Scratch for one frame's strip; sized with the positions, so drawing does not allocate.
    mutable std::vector<Vector3> points_;
    mutable std::vector<float> widths_;
    mutable std::vector<Color32> colors_;
};
