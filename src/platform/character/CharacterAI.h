#pragma once
// Walks a ThirdPersonController to a target along the navigation mesh: plans a path, steers
// the controller corner by corner through its move override and stops within
// stoppingDistance. Re-plans when the target object moves more than repathDistance.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class ThirdPersonController;

class CharacterAI : public Behaviour {
    TT_COMPONENT(CharacterAI)
    void ListFields(FieldTable& t) override;
    CharacterAI() = default;

    Ref<Transform> target;  // followed when set; else the last SetDestination point
    bool run = false;
    float stoppingDistance = 0.6f;
    float repathDistance = 1.5f;
    int areaMask = -1;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // False (and standing still) when no path leads there.
    bool SetDestination(Vector3 point);
    void Stop();
    bool hasPath() const { return !corners_.empty(); }
    bool hasArrived() const { return arrived_; }

private:
    ThirdPersonController* controller_ = nullptr;
    std::vector<Vector3> corners_;
    size_t next_ = 0;
    Vector3 destination_;
    bool arrived_ = false;
};
