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

void BoxCastPlayerDetector::Update() {
    if (phase_ == 0) {
        static int detectors = 0;
        phase_ = ++detectors;
    }
    sinceLook_ += Time::deltaTime;
    const GameManager* gm = GameManager::Instance.Get();
    const bool far = gm && gm->currentPlayer &&
                     (gm->currentPlayer->transform()->position() - transform()->position()).sqrMagnitude() >
                         kNearPlayer * kNearPlayer;
    if (far && (Time::frameCount + phase_) % kFarEvery != 0) return;
    DetectPlayer(sinceLook_);
    sinceLook_ = 0;
}

bool BoxCastPlayerDetector::DetectPlayer(float elapsed) {
    const Transform* from = rayCastPos ? rayCastPos.Get() : transform();
    RaycastHit hit;
    // The layers may hold more than the player (people, cars): only the player counts.
    const bool seen = Physics::BoxCast(from->position(), boxHalfExtents, from->forward(), hit, from->rotation(),
                                       detectionRange, playerLayer, QueryTriggerInteraction::Ignore) &&
                      hit.collider && IsPlayerCollider(*hit.collider);
    if (!seen) {
        if (dipperLights) dipperLights->SetActive(false);
        seeing_ = false;
        return false;
    }
    // Once per sighting, not every frame the player stays there.
    if (!seeing_) Debug::Log("Player detected: " + hit.collider->gameObject()->name);
    seeing_ = true;
    if (dipperLights) dipperLights->SetActive(true);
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
