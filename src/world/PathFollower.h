#pragma once
// A car or prop that drives a designer's path at a set speed. Sent to a target (a queue slot,
// a checkpoint) it leaves the path for good and drives straight there; a target reached with
// `goingForCheck` is inspected for 3 s, reported to the queue and, a second later, handed back
// to the checkpoint's feeder for the next turn (removed when there is none).
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/core/Coroutine.h"
#include "platform/path/EndOfPathInstruction.h"

class PathCreator;
class Rigidbody;

class PathFollower : public Behaviour {
    TT_COMPONENT(PathFollower)
    void ListFields(FieldTable& t) override;
    PathFollower() = default;

    static constexpr float kArrivalDistance = 0.5f;
    static constexpr float kCheckSeconds = 3;

    Ref<PathCreator> pathCreator;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
    float speed = 5;
    float distanceTravelled = 0;
    Vector3 targetPosition;
    bool isFollowingPath = true;
    bool goingForCheck = false;
    // Ambient traffic shares the scene with a checkpoint queue without joining it.
    bool joinsQueue = true;

    void SetTargetPosition(Vector3 position, bool goingForCheck);
    void DoCheckingRoutine();
    void OnPathChanged();
    // Attaches to a path (or none), moving the path-edit listener with it.
    void SetPath(PathCreator* path);
    // Back on the start of `path` as a fresh car: no target, in the queue again if it joins one.
    void Restart(PathCreator* path);
    bool hasTarget() const { return hasTarget_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Step(float dt);
    void Place(Vector3 position, Quaternion rotation);
    void Subscribe();
    void Unsubscribe();
    Routine CheckRoutine();

    Ref<Rigidbody> body_;  // kinematic: moved in the physics step so it carries a real speed
    Ref<PathCreator> subscribed_;
    int listener_ = 0;
    bool hasTarget_ = false;
    bool started_ = false;
};
