#pragma once
// What the hostile rolling agents share: the navigation agent that moves them, the target they
// knock away on contact (reported to the level's objectives as "PlayerHit"), and a visual step
// that turns them to their travel and spins their body like a rolling ball.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class NavMeshAgent;

class EnemyNavmeshBase : public Behaviour {
public:
    void ListFields(FieldTable& t) override;

    Ref<NavMeshAgent> agent;    // the one on this object when empty at Awake
    Ref<Transform> player;      // the target
    bool followWalkingPlayer = false;  // the target is whoever the player walks as (none while driving)
    Ref<Transform> visualMesh;  // the body that spins
    float ballRadius = 0.5f;
    float rotationSpeed = 10;
    float hitForce = 8;
    float hitCooldown = 1;
    float hitRange = 1.5f;
    int hitDamage = 10;         // to the target's health, when it has one
    float lastHitTime = -1e9f;  // never hit yet: the first contact lands at once

    void Awake() override;

    // A hit when the target is within reach and the cooldown is over; d is the distance to it.
    void TryHitPlayer(float d);
    void HandleVisuals();
    int hits() const { return hits_; }

protected:
    // The target this frame: the walking player when following it, else the designer's.
    Transform* Target();

private:
    int hits_ = 0;
    float spin_ = 0;  // kept here: an Euler angle read back only spans 180 degrees and rocks
};
