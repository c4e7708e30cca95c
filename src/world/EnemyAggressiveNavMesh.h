#pragma once
// A chasing enemy: it sets off after its target once it comes within chaseRange and gives up
// only beyond stopChaseRange, knocking the target away on contact.
#include "world/EnemyNavmeshBase.h"

class EnemyAggressiveNavMesh : public EnemyNavmeshBase {
    TT_COMPONENT(EnemyAggressiveNavMesh)
    void ListFields(FieldTable& t) override;

    float chaseRange = 12;
    float stopChaseRange = 18;
    bool isChasing = false;

    void Update() override;
};
