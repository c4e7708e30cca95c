/*
 * Keeps a path sampled in local space and a world-space copy of it that path() brings up to date
 * when asked, so a moving object costs a transform of the vertices, not a new sampling.
 */
#include "platform/path/PathCreator.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Transform.h"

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
    // Zero marks world_ as stale, so path() refreshes it before listeners of pathUpdated run.
    seenChange_ = 0;
    path();
    pathUpdated.Invoke();
}

const VertexPath& PathCreator::path() const {
    // Without a game object there is no transform to apply.
    if (!gameObject()) return local_;
    const Transform* t = transform();
    if (seenChange_ != t->changeCount() || seenChange_ == 0) {
        world_.AssignTransformed(local_, t->localToWorldMatrix());
        seenChange_ = t->changeCount();
    }
    return world_;
}

void PathCreator::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t.Show("points", [this] { return points_.size(); });
    t.Show("closed", [this] { return local_.isClosedLoop(); });
    t.Show("length", [this] { return path().length(); });
    t.Copied(points_);
    t.Copied(settings_);
    t.Copied(local_);
}
