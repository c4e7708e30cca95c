#include "world/PathFollower.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Rigidbody.h"
#include "world/CarQueueManager.h"
#include "world/CheckpointFeeder.h"

void PathFollower::Start() {
    started_ = true;
    body_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
    Subscribe();
    if (joinsQueue && CarQueueManager::Instance) CarQueueManager::Instance->RegisterCar(this);
}

void PathFollower::OnEnable() {
    if (started_) Subscribe();
}

void PathFollower::OnDisable() {
    // The path outlives the car: a listener left behind would call into a dead follower.
    Unsubscribe();
    // A car taken out of play (snatched, pooled) must not hold up the queue behind it.
    if (CarQueueManager::Instance) CarQueueManager::Instance->RemoveCar(this);
}

void PathFollower::Subscribe() {
    if (subscribed_ == pathCreator) return;
    Unsubscribe();
    if (!pathCreator) return;
    Ref<PathFollower> self(this);
    listener_ = pathCreator->pathUpdated.AddListener([self] {
        if (self) self->OnPathChanged();
    });
    subscribed_ = pathCreator;
}

void PathFollower::Unsubscribe() {
    if (subscribed_) subscribed_->pathUpdated.RemoveListener(listener_);
    subscribed_ = Ref<PathCreator>();
}

void PathFollower::SetPath(PathCreator* path) {
    pathCreator = Ref<PathCreator>(path);
    if (started_ && isActiveAndEnabled()) Subscribe();
}

void PathFollower::SetTargetPosition(Vector3 position, bool check) {
    targetPosition = position;
    isFollowingPath = false;
    goingForCheck = check;
    hasTarget_ = true;
}

void PathFollower::OnPathChanged() {
    if (pathCreator) distanceTravelled = pathCreator->path().GetClosestDistanceAlongPath(transform()->position());
}

void PathFollower::Update() {
    if (!body_) Step(Time::deltaTime);
}

void PathFollower::FixedUpdate() {
    if (body_) Step(Time::fixedDeltaTime);
}

void PathFollower::Step(float dt) {
    if (dt <= 0) return;
    Vector3 at = body_ ? body_->position() : transform()->position();
    if (isFollowingPath && pathCreator) {
        distanceTravelled += speed * dt;
        Quaternion rotation;
        pathCreator->path().GetPoseAtDistance(distanceTravelled, endOfPathInstruction, at, rotation);
        Place(at, rotation);
    } else if (hasTarget_) {
        // Without a target there is nowhere to go: stand still rather than head for the origin.
        const Vector3 to = Vector3::MoveTowards(at, targetPosition, speed * dt);
        Vector3 heading = to - at;
        heading.y = 0;
        // Cars face where they drive, not slide sideways into a slot.
        const Quaternion rotation =
            heading.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(heading) : transform()->rotation();
        at = to;
        Place(at, rotation);
    }
    if (goingForCheck && Vector3::Distance(at, targetPosition) < kArrivalDistance) {
        goingForCheck = false;
        DoCheckingRoutine();
    }
}

void PathFollower::Place(Vector3 position, Quaternion rotation) {
    if (body_ && body_->isKinematic) {
        // Moved by the step, not teleported, so whatever it hits reads its real speed.
        body_->MovePosition(position);
        body_->MoveRotation(rotation);
        return;
    }
    transform()->SetPositionAndRotation(position, rotation);
}

void PathFollower::DoCheckingRoutine() { StartCoroutine(CheckRoutine()); }

Routine PathFollower::CheckRoutine() {
    co_await WaitForSeconds{kCheckSeconds};
    if (CarQueueManager::Instance) CarQueueManager::Instance->OnCarCheckComplete(this);
    co_await WaitForSeconds{1};
    // Checked cars go round again rather than being rebuilt for every turn.
    if (CheckpointFeeder* feeder = CheckpointFeeder::Instance.Get()) feeder->Park(gameObject());
    else Destroy(gameObject());
}

void PathFollower::Restart(PathCreator* path) {
    SetPath(path);
    distanceTravelled = 0;
    isFollowingPath = true;
    goingForCheck = false;
    hasTarget_ = false;
    if (started_ && joinsQueue && CarQueueManager::Instance) CarQueueManager::Instance->RegisterCar(this);
}

void PathFollower::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("speed", speed);
    t("distanceTravelled", distanceTravelled);
    t("isFollowingPath", isFollowingPath);
    t("goingForCheck", goingForCheck);
    t("targetPosition", targetPosition);
    t.Copied(pathCreator);
    t.Copied(endOfPathInstruction);
    t.Copied(joinsQueue);
    t.Copied(hasTarget_);
}
