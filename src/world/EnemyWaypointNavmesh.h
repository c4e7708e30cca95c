#pragma once
// A patrolling enemy: walks its loop of waypoints for ever; with none it stands still.
#include <vector>

#include "world/EnemyNavmeshBase.h"

class EnemyWaypointNavmesh : public EnemyNavmeshBase {
    TT_COMPONENT(EnemyWaypointNavmesh)
    void ListFields(FieldTable& t) override;

    std::vector<Ref<Transform>> waypoints;
    int index = 0;

    void Start() override;
    void Update() override;

private:
    void GoTo(int i);
};
