#pragma once
// Runs a list of riding challenges against one vehicle every frame.
#include <memory>
#include <vector>

#include "gameplay/Challenges.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ChallengeManager : public Behaviour {
    TT_COMPONENT(ChallengeManager)
    void ListFields(FieldTable& t) override;

    std::vector<std::shared_ptr<Challenge>> challenges;
    // The measured vehicle, with a rigid body for speed and direction.
    Ref<GameObject> player;
    // Where the vehicle points and what it pitches with, when a child turns rather than the
    // body itself (the bike's Rotator and WheelieTransform). Unset: the player's own transform.
    Ref<Transform> facing, pitchPivot;

    void Start() override;
    void Update() override;

    // The ride as the challenges see it now.
    RideReading Read() const;
};
