/*
 * Switches off the marker's Renderer at start, if it has one.
 */
#include "world/Waypoint.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

void Waypoint::Start() {
    if (auto* renderer = GetComponent<Renderer>()) renderer->SetEnabled(false);
}
