#pragma once
// A standing hostile dummy for the kill-count levels: it takes damage, and on the hit that
// kills it topples over, stops being a target and counts one kill for the current level.
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "shared/Interfaces.h"

class TargetDummy : public Behaviour, public IDamageAbleItem {
    TT_COMPONENT(TargetDummy)
    TargetDummy() = default;
    TargetDummy(const TargetDummy& other)
        : Behaviour(other), IDamageAbleItem(other), maxHealth(other.maxHealth), fallSeconds(other.fallSeconds),
          onDead(other.onDead) {}
    void DescribeFields(Fields& out) const override;

    int maxHealth = 50;
    float fallSeconds = 0.6f;
    EventList<> onDead;

    void Awake() override { health_ = maxHealth; }
    void Update() override;
    void ApplyDamage(const DamageData& damage) override;

    int health() const { return health_; }
    bool isDead() const { return dead_; }

    // A dummy of primitives (post, body, head) standing at position, facing rotation.
    static TargetDummy* Create(const std::string& name, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr);

private:
    int health_ = 50;
    bool dead_ = false;
    float fallen_ = 0;  // 0..1 of the topple
    Quaternion standing_;
};
