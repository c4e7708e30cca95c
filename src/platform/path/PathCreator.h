#pragma once
// A designer's path on an object: control points in the object's space, sampled into a
// VertexPath. path() is in world space and follows the object when it moves; editing the
// points (SetPoints, SetSettings) rebuilds it and raises pathUpdated, so followers can find
// their place on the new path. Moving the object is not an edit and raises nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/path/VertexPath.h"

class PathCreator final : public Component {
    TT_COMPONENT(PathCreator)
    void ListFields(FieldTable& t) override;
  public:
    PathCreator() = default;

    void SetPoints(std::vector<Vector3> points);
    void SetPoints(std::vector<Vector3> points, const PathSettings& settings);
    void SetSettings(const PathSettings& settings);
    const std::vector<Vector3>& points() const { return points_; }
    const PathSettings& settings() const { return settings_; }

    // World space. Refreshed when the object has moved; no allocation unless the points changed.
    const VertexPath& path() const;
    const VertexPath& localPath() const { return local_; }

    // Raised after every edit, once the new path is ready.
    EventList<> pathUpdated;


  private:
    void Rebuild();

    std::vector<Vector3> points_;
    PathSettings settings_;
    VertexPath local_;
    mutable VertexPath world_;
    mutable unsigned seenChange_ = 0;  // the transform's change count world_ was made for
};
