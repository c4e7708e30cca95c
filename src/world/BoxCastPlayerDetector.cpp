/*
 * Casts a box ahead of the sensor each frame and answers a sighting with lights and a horn.
 * DetectPlayer first lets PlayerOutOfReach rule the cast out by distance; both ways of not seeing
 * the player end in Unseen, which clears the lights and seeing_ but leaves timeCounter alone.
 */
#include "world/BoxCastPlayerDetector.h"

#include <nlohmann/json.hpp>

#include "gameplay/GameManager.h"
#include "gameplay/PlayerTags.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void BoxCastPlayerDetector::Update() { DetectPlayer(Time::deltaTime); }

bool BoxCastPlayerDetector::PlayerOutOfReach(const Transform& from) const {
    const GameManager* gm = GameManager::Instance.Get();
    if (!gm || !gm->currentPlayer) return false;  // no player known: look
    // The half extents' length reaches the box's corner at any rotation. With the defaults the
    // reach is 10 + 1.73 + 10, about 21.7; comparing squares spares a square root.
    const float reach = detectionRange + boxHalfExtents.magnitude() + kPlayerReach;
    return (gm->currentPlayer->transform()->position() - from.position()).sqrMagnitude() > reach * reach;
}

void BoxCastPlayerDetector::Unseen() {
    if (dipperLights) dipperLights->SetActive(false);
    seeing_ = false;
}

bool BoxCastPlayerDetector::DetectPlayer(float elapsed) {
    const Transform* from = rayCastPos ? rayCastPos.Get() : transform();
    if (PlayerOutOfReach(*from)) {
        Unseen();
        return false;
    }
    RaycastHit hit;
    // The layers may hold more than the player (people, cars): only the player counts.
    const bool seen = Physics::BoxCast(from->position(), boxHalfExtents, from->forward(), hit, from->rotation(),
                                       detectionRange, playerLayer, QueryTriggerInteraction::Ignore) &&
                      hit.collider && IsPlayerCollider(*hit.collider);
    if (!seen) {
        Unseen();
        return false;
    }
    // Once per sighting, not every frame the player stays there.
    if (!seeing_) Debug::Log("Player detected: " + hit.collider->gameObject()->name);
    seeing_ = true;
    if (dipperLights) dipperLights->SetActive(true);
    // Runs down only while the player is seen and is kept between sightings: 2 s blocked, a gap,
    // then 1 s more sounds the horn.
    timeCounter -= elapsed;
    if (timeCounter <= 0) {
        timeCounter = kHornEvery;
        Debug::Log("Horn from " + gameObject()->name);
        if (GameManager::Instance) GameManager::Instance->PlayTrafficHorn();
    }
    return true;
}

void BoxCastPlayerDetector::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t("detectionRange", detectionRange);
    t("timeCounter", timeCounter);
    t.Copied(rayCastPos);
    t.Copied(boxHalfExtents);
    t.Copied(playerLayer);
    t.Copied(showRay);
    t.Copied(dipperLights);
}
