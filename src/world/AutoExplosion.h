#pragma once
// Debris that blows apart when it is switched on and clears itself away 5 s later.
#include "platform/core/Component.h"

class AutoExplosion : public Behaviour {
    TT_COMPONENT(AutoExplosion)
    void ListFields(FieldTable& t) override;

    float explosionForceMin = 5, explosionForceMax = 10;
    float explosionRadiusMin = 3, explosionRadiusMax = 10;
    bool performAutoExplosion = false;

    void OnEnable() override;

    static constexpr float kLifetime = 5;
};
