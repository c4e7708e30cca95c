/*
 * Merges the world bounds of the renderers found, starting from the first one's box so that no
 * made-up starting box can enlarge the result.
 */
#include "platform/vehicles/VehicleBounds.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

float MaxBoundsExtent(const GameObject& object) {
    std::vector<Renderer*> renderers;
    object.GetComponentsInChildren(renderers);
    if (renderers.empty()) return 0;
    Bounds all = renderers.front()->bounds();
    for (const Renderer* r : renderers) all.Encapsulate(r->bounds());
    return std::max({all.extents.x, all.extents.y, all.extents.z});
}
