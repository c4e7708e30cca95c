#pragma once
// A standing dummy for the kill-count levels: it takes damage, and on the hit that kills it
// topples over, stops being a target and counts one kill for the current level. A hostile
// dummy turns to the walking player once the level is under way and shoots when it has
// had the player in reach for a moment.
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "shared/Interfaces.h"

class HitScanGun;

class TargetDummy : public Behaviour, public IDamageAbleItem {
    TT_COMPONENT(TargetDummy)
    void ListFields(FieldTable& t) override;
    TargetDummy() = default;

    int maxHealth = 50;
    float fallSeconds = 0.6f;
    bool hostile = false;
    float attackRange = 28;
    float noticeSeconds = 1;  // in reach this long before the first shot
    float turnSpeed = 120;    // degrees per second
    Ref<HitScanGun> gun;      // aimed at the player's chest, fired at its own rate
    EventList<> onDead;

    void Awake() override { health_ = maxHealth; }
    void Update() override;
    void ApplyDamage(const DamageData& damage) override;

    int health() const { return health_; }
    bool isDead() const { return dead_; }

    // A dummy of primitives (post, body, head) standing at position, facing rotation; a
    // hostile one carries a gun.
    static TargetDummy* Create(const std::string& name, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr, bool hostile = false);

private:
    void Topple();
    void Attack();

    int health_ = 50;
    bool dead_ = false;
    float fallen_ = 0;   // 0..1 of the topple
    float inReach_ = 0;  // seconds the player has been in reach
    Quaternion standing_;
};
