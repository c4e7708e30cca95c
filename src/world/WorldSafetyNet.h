#pragma once
// A world bound below the city: the player, on foot or in any vehicle, that falls through
// it (off the edge, through a seam) is put back at the last spot where it stood on the
// ground inside the city, at rest. Without it a bike ridden off the map falls for ever.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class WorldSafetyNet : public Behaviour {
    TT_COMPONENT(WorldSafetyNet)
    void ListFields(FieldTable& t) override;
public:
    std::vector<Ref<GameObject>> watched;  // the walking characters and the player's vehicles
    float floorY = -30;                    // below this, whatever is watched is brought back
    float halfExtent = 1e9f;               // a safe spot lies within ±halfExtent on x and z
    float sampleSeconds = 0.25f;           // how often a standing spot is taken as the safe one

    void FixedUpdate() override;

    int rescues() const { return rescues_; }

private:
    struct Safe {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        bool known = false;
        double nextSample = 0;
    };
    bool OnGround(GameObject* go, Vector3 at) const;
    void Rescue(GameObject* go, const Safe& safe);

    std::vector<Safe> safe_;
    mutable std::vector<RaycastHit> hits_;  // kept between samples: no allocation a step
    int rescues_ = 0;
};
