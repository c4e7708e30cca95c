#pragma once
// What moves a pedestrian: it strolls from one walkable spot to another along the navigation
// mesh (pavements, crossings, the park), and runs off away from the player once frightened.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class AiBehaviour;
class NavMeshAgent;

class PedestrianWalker : public Behaviour {
    TT_COMPONENT(PedestrianWalker)
    void ListFields(FieldTable& t) override;

    Ref<NavMeshAgent> agent;
    Ref<AiBehaviour> behaviour;
    Ref<Animator> animator;
    float walkSpeed = 1.4f, runSpeed = 5.5f;
    float strollMin = 12, strollMax = 40;  // metres to the next spot
    float fleeDistance = 35;
    float lookAroundSeconds = 1.5f;  // stands a moment after coming out

    void OnEnable() override;
    void Update() override;

private:
    void PickStroll();
    void Flee();
    bool fleeing_ = false;
    bool strollPending_ = false;
    float idle_ = 0;
};
