#pragma once
// A heavy path car with a real body: it drives its path at a constant speed, the player moves
// it across the lane, springs at its wheel points hold it on the road and its visible model
// leans into the steering.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/path/EndOfPathInstruction.h"

class PathCreator;
class Rigidbody;

class TransformCarControllerWithPathFollower : public Behaviour {
    TT_COMPONENT(TransformCarControllerWithPathFollower)
    TransformCarControllerWithPathFollower() = default;
    void ListFields(FieldTable& t) override;

    Ref<PathCreator> pathCreator;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
    float forwardSpeed = 20;
    float distanceTravelled = 0;
    float targetLaneOffset = 0;
    float maxLaneOffset = 2;
    float laneOffsetSpeed = 5;
    std::vector<Vector3> wheelPoints;  // local to the car
    float suspensionRestLength = 0.5f;
    float suspensionTravel = 0.3f;
    float springStrength = 20000;
    float damperStrength = 1500;
    Ref<Transform> carModel;
    float maxTiltAngle = 10;
    float visualLerpSpeed = 5;
    float progress = 0;  // 0..1 along the path
    float pathLength = 0;
    float currentLaneOffset = 0;
    std::vector<float> lastSpringLengths;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Suspension(float dt);

    Ref<Rigidbody> rb_;
};
