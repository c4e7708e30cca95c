#pragma once
// Builds the navigation mesh once the scene is live: during the scene build the
// geometry's sources are still dormant, so the build waits for the first Start.
#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"

class NavMeshBaker : public Behaviour {
    TT_COMPONENT(NavMeshBaker)
    NavMeshBuildSettings settings;
    void Start() override { NavMesh::Build(settings); }
};
