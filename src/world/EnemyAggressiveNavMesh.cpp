/*
 * Steers the agent by the distance to Target(), remembering isChasing between frames, while the
 * base class picks the target, lands hits and turns the body.
 */
#include "world/EnemyAggressiveNavMesh.h"

#include "platform/core/GameObject.h"
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/nav/NavMeshAgent.h"

void EnemyAggressiveNavMesh::Update() {
    Transform* target = Target();
    NavMeshAgent* a = agent.Get();
    if (!target || !a || !a->isActiveAndEnabled()) {
        // Nobody to chase (the player drove off): stand where it is.
        if (a && isChasing && a->isActiveAndEnabled()) a->ResetPath();
        isChasing = false;
        return;
    }
    const float d = Vector3::Distance(transform()->position(), target->position());
    if (d < chaseRange) isChasing = true;
    // Between the ranges the earlier state holds: with 12 and 18, at 15 a chaser keeps going and
    // an idle enemy stays idle; at 19 both stop.
    if (d > stopChaseRange) {
        isChasing = false;
        a->ResetPath();
    } else if (isChasing) {
        a->SetDestination(target->position());
        TryHitPlayer(d);
    } else {
        a->ResetPath();
    }
    HandleVisuals();
}

void EnemyAggressiveNavMesh::ListFields(FieldTable& t) {
    EnemyNavmeshBase::ListFields(t);
    t("isChasing", isChasing);
    t.Copied(chaseRange);
    t.Copied(stopChaseRange);
}
