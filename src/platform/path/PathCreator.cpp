#include "platform/path/PathCreator.h"

#include <nlohmann/json.hpp>

#include "platform/core/Transform.h"

PathCreator::PathCreator(const PathCreator& other)
    : Component(other), points_(other.points_), settings_(other.settings_), local_(other.local_) {}

void PathCreator::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    Rebuild();
}

void PathCreator::SetPoints(std::vector<Vector3> points, const PathSettings& settings) {
    points_ = std::move(points);
    settings_ = settings;
    Rebuild();
}

void PathCreator::SetSettings(const PathSettings& settings) {
    settings_ = settings;
    Rebuild();
}

void PathCreator::Rebuild() {
    local_.Build(points_, settings_);
    seenChange_ = 0;
    path();
    pathUpdated.Invoke();
}

const VertexPath& PathCreator::path() const {
    if (!gameObject()) return local_;
    const Transform* t = transform();
    if (seenChange_ != t->changeCount() || seenChange_ == 0) {
        world_.AssignTransformed(local_, t->localToWorldMatrix());
        seenChange_ = t->changeCount();
    }
    return world_;
}

void PathCreator::DescribeFields(Fields& out) const {
    Component::DescribeFields(out);
    out["points"] = points_.size();
    out["closed"] = local_.isClosedLoop();
    out["length"] = path().length();
}
