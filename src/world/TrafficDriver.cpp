#include "world/TrafficDriver.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/PlayerTags.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "world/PathFollower.h"

bool TrafficDriver::BlockedAhead(float& distance, bool& heldByPlayer) const {
    heldByPlayer = false;
    const Transform* t = transform();
    const Vector3 forward = t->forward();
    const Vector3 origin = t->position() + forward * frontOffset + Vector3(0, 0.9f, 0);
    RaycastHit hit;
    if (!Physics::BoxCast(origin, sensorHalfExtents, forward, hit, t->rotation(), lookAhead, Physics::AllLayers,
                          QueryTriggerInteraction::Ignore))
        return false;
    // Whatever has a body holds it up: the player, people, cars (parked ones too, so traffic
    // queues behind the player's car rather than through it). Kerbs and walls never stand in a lane.
    if (!hit.collider) return false;
    if (IsPlayerCollider(*hit.collider) || hit.collider->gameObject()->CompareTag("Human")) {
        distance = hit.distance;
        heldByPlayer = IsPlayerCollider(*hit.collider);
        return true;
    }
    const Rigidbody* body = hit.rigidbody;
    if (!body || body->gameObject() == gameObject()) return false;
    // A path car crossing the junction the other way passes through: waiting for each other
    // would lock the junction.
    if (const auto* car = body->GetComponent<PathFollower>())
        if (Vector3::Dot(car->transform()->forward(), forward) < 0.5f) return false;
    distance = hit.distance;
    return true;
}

bool TrafficDriver::playerAtDoor() const {
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->currentTrafficVehicleToSnatch && gm->currentTrafficVehicleToSnatch->gameObject() == gameObject();
}

bool TrafficDriver::FarFromPlayer() const {
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->currentPlayer &&
           (gm->currentPlayer->transform()->position() - transform()->position()).sqrMagnitude() > nearPlayer * nearPlayer;
}

void TrafficDriver::FixedUpdate() {
    if (!follower) return;
    const float dt = Time::fixedDeltaTime;
    if (sinceLook_ < 0) {
        static int drivers = 0;
        sinceLook_ = drivers++ % std::max(farLookEvery, 1);  // the far looks spread over the steps
    }
    if (++sinceLook_ >= (FarFromPlayer() ? farLookEvery : 1)) {
        sinceLook_ = 0;
        gap_ = 0;
        blocked_ = BlockedAhead(gap_, heldByPlayer_);
    }
    float gap = 0;
    bool player = false;
    float wanted = cruiseSpeed;
    if (playerAtDoor()) wanted = 0;
    else if (blocked_) {
        gap = gap_;
        player = heldByPlayer_;
        // Ease off over the watched stretch; within half a metre of the standing gap, stop.
        const float room = gap - stopGap;
        wanted = room < 0.5f ? 0 : std::clamp(room / std::max(lookAhead - stopGap, 0.1f), 0.0f, 1.0f) * cruiseSpeed;
    }
    // A driver the player has stood in front of waits a moment before pulling away: time to
    // walk round to the door.
    if (player && wanted <= 0) waryFor_ = waitAfterPlayer;
    else if (waryFor_ > 0) {
        waryFor_ -= dt;
        wanted = 0;
    }
    float& speed = follower->speed;
    // Something right at the bumper: stand on the brakes rather than drive into it.
    if (wanted <= 0 && gap > 0 && gap < stopGap * 0.5f) speed = 0;
    speed = wanted < speed ? std::max(wanted, speed - braking * dt) : std::min(wanted, speed + acceleration * dt);
    // Till the next look, what was ahead is taken to stand still: the car closes on it.
    if (blocked_) gap_ = std::max(0.01f, gap_ - speed * dt);
}

void TrafficDriver::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("cruiseSpeed", cruiseSpeed);
    t.Show("speed", [this] { return follower ? follower->speed : 0.0f; });
    t.Copied(follower);
    t.Copied(acceleration);
    t.Copied(braking);
    t.Copied(lookAhead);
    t.Copied(stopGap);
    t.Copied(frontOffset);
    t.Copied(sensorHalfExtents);
    t.Copied(waitAfterPlayer);
    t.Copied(nearPlayer);
    t.Copied(farLookEvery);
}
