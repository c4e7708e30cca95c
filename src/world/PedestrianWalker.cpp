/*
 * Steers a pedestrian's navigation agent between random strolls and flight from the player.
 * Enabling it only sets the walking speed and a short wait; Update counts that down and picks a
 * first spot once the agent is on the mesh. From then on each arrival leads to another stroll,
 * while a behaviour mode of Run starts a flight that lasts until its destination is reached. The
 * animator's Speed follows the agent's real velocity.
 */
#include "world/PedestrianWalker.h"

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "world/AiBehaviour.h"

namespace {
int WalkableMask() { return 1 << NavMesh::GetAreaFromName("Walkable"); }
}  // namespace

void PedestrianWalker::OnEnable() {
    fleeing_ = false;
    if (agent) {
        agent->areaMask = WalkableMask();
        agent->speed = walkSpeed;
    }
    strollPending_ = true;  // once the agent stands on the mesh and has looked round
    idle_ = lookAroundSeconds;
}

void PedestrianWalker::PickStroll() {
    if (!agent) return;
    const Vector3 here = transform()->position();
    const float angle = Random::Range(0.0f, 360.0f), reach = Random::Range(strollMin, strollMax);
    const Vector3 towards = here + Quaternion::Euler(0, angle, 0) * Vector3(0, 0, reach);
    NavMeshHit hit;
    // If no walkable point lies within 10 of the chosen spot, the old destination stands, and
    // Update tries another spot while the remaining distance stays under 0.6.
    if (NavMesh::SamplePosition(towards, hit, 10, WalkableMask())) agent->SetDestination(hit.position);
}

void PedestrianWalker::Flee() {
    fleeing_ = true;
    // The agent is used unchecked here: Update has already returned if there is none.
    agent->speed = runSpeed;
    const GameManager* gm = GameManager::Instance.Get();
    const Vector3 here = transform()->position();
    Vector3 away = transform()->forward();
    if (gm && gm->currentPlayer) {
        away = here - gm->currentPlayer->transform()->position();
        away.y = 0;
        away = away.normalized();
    }
    NavMeshHit hit;
    if (NavMesh::SamplePosition(here + away * fleeDistance, hit, 15, WalkableMask())) agent->SetDestination(hit.position);
}

void PedestrianWalker::Update() {
    if (!agent) return;
    if (!fleeing_ && behaviour && behaviour->aiMode == AiMode::Run && agent->isOnNavMesh()) {
        strollPending_ = false;
        Flee();
    }
    if (strollPending_) {
        idle_ -= Time::deltaTime;
        if (animator) animator->SetFloat("Speed", 0);
        if (idle_ > 0 || !agent->isOnNavMesh()) return;
        strollPending_ = false;
        PickStroll();
    }
    if (!agent->pathPending() && agent->remainingDistance() < 0.6f) {
        // Once it has got away, a frightened pedestrian calms down and strolls again.
        if (fleeing_ && behaviour) behaviour->aiMode = AiMode::Normal;
        // The mode is set back along with this flag; left at Run, it would start a new flight on
        // the next frame.
        fleeing_ = false;
        agent->speed = walkSpeed;
        PickStroll();
    }
    if (animator) animator->SetFloat("Speed", agent->velocity().magnitude());
}

void PedestrianWalker::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("fleeing", fleeing_);
    t.Show("speed", [this] { return agent ? agent->velocity().magnitude() : 0.0f; });
    t.Copied(agent);
    t.Copied(behaviour);
    t.Copied(animator);
    t.Copied(walkSpeed);
    t.Copied(runSpeed);
    t.Copied(strollMin);
    t.Copied(strollMax);
    t.Copied(fleeDistance);
    t.Copied(lookAroundSeconds);
}
