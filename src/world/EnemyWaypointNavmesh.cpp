/*
 * Sends the agent to waypoints[index] and moves index on at each arrival. Start and Update both
 * use GoTo, which ignores bad indexes and empty waypoints but expects its caller to have checked
 * agent.
 */
#include "world/EnemyWaypointNavmesh.h"

#include "platform/core/GameObject.h"
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/nav/NavMeshAgent.h"

void EnemyWaypointNavmesh::GoTo(int i) {
    if (i < 0 || i >= static_cast<int>(waypoints.size()) || !waypoints[static_cast<size_t>(i)]) return;
    agent->SetDestination(waypoints[static_cast<size_t>(i)]->position());
}

void EnemyWaypointNavmesh::Start() {
    if (agent && !waypoints.empty()) GoTo(index);
}

void EnemyWaypointNavmesh::Update() {
    if (!agent || !agent->isActiveAndEnabled() || waypoints.empty()) return;
    // The mesh may not have been ready at Start: set off once it is.
    if (!agent->hasPath() && !agent->pathPending()) GoTo(index);
    // While a path is pending the remaining distance is not yet that of the new leg, and a
    // waypoint could be skipped.
    if (!agent->pathPending() && agent->remainingDistance() < 0.5f) {
        index = (index + 1) % static_cast<int>(waypoints.size());
        GoTo(index);
    }
    HandleVisuals();
}

void EnemyWaypointNavmesh::ListFields(FieldTable& t) {
    EnemyNavmeshBase::ListFields(t);
    t("index", index);
    t.Copied(waypoints);
}
