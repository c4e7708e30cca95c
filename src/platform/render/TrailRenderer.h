#pragma once
// A ribbon left behind a moving object: a point is recorded each frame the object has moved at
// least minVertexDistance, and points older than `time` seconds (scaled time) fall off the tail.
// The newest end takes startWidth/startColor, the oldest endWidth/endColor. Points live in a
// fixed ring of maxPoints (the oldest is dropped when it is full), so trails never allocate per
// frame.
#include <vector>

#include "platform/render/EffectRenderer.h"

class TrailRenderer final : public EffectRenderer {
    TT_COMPONENT(TrailRenderer)
    void ListFields(FieldTable& t) override;
    TrailRenderer() : EffectRenderer(RendererKind::Trail) { castShadows = false; }

    float time = 1.0f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int maxPoints = 256;

    // Forget the trail (after a teleport, say).
    void Clear();
    // Recorded points, oldest first; the live head at the object is drawn but not counted.
    int positionCount() const { return count_; }
    Vector3 GetPosition(int index) const;

    void Awake() override;
    void Advance(float deltaTime) override;
    Bounds bounds() const override;
    void AppendGeometry(EffectBuilder& out) const override;

private:
    struct Point {
        Vector3 position;
        float age = 0;
    };
    const Point& At(int index) const { return ring_[static_cast<size_t>((head_ + index) % capacity())]; }
    int capacity() const { return static_cast<int>(ring_.size()); }
    void Reserve();

    std::vector<Point> ring_;
    int head_ = 0;   // index of the oldest point
    int count_ = 0;
    Vector3 lastRecorded_;
    bool hasLast_ = false;
    mutable std::vector<Vector3> points_;
    mutable std::vector<float> widths_;
    mutable std::vector<Color32> colors_;
};
