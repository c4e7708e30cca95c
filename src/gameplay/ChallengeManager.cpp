/*
 * Takes one reading of the vehicle per frame and hands it to the challenges that are not finished.
 * Start passes a first reading to Initialize, so distances count from where the vehicle stands
 * then; without a player neither method touches the challenges.
 */
#include "gameplay/ChallengeManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

void ChallengeManager::Start() {
    if (!player) {
        Debug::LogWarning("ChallengeManager: no player to measure; the challenges stay as they are");
        return;
    }
    if (!player->GetComponent<Rigidbody>())
        Debug::LogWarning("ChallengeManager: " + player->name + " has no rigid body; it never counts as moving");
    const RideReading now = Read();
    for (auto& c : challenges)
        if (c) c->Initialize(now);
}

void ChallengeManager::Update() {
    if (!player) return;
    const RideReading now = Read();
    for (auto& c : challenges)
        if (c && !c->isCompleted()) c->UpdateChallenge(now, Time::deltaTime);
}

// Needs a non-null player, which Start and Update check first. Without a rigid body the velocity
// keeps its default value. The pitch is negated and wrapped, so a nose-up local angle of 330
// becomes -330 and then 30.
RideReading ChallengeManager::Read() const {
    RideReading r;
    Transform* body = player->transform();
    r.position = body->position();
    if (auto* rb = player->GetComponent<Rigidbody>()) r.velocity = rb->velocity();
    r.facing = (facing ? facing.Get() : body)->forward();
    // Nose-up reads as a negative pitch on the transform.
    r.pitch = Mathf::Repeat(-(pitchPivot ? pitchPivot.Get() : body)->localEulerAngles().x, 360);
    return r;
}

void ChallengeManager::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        int done = 0;
        for (const auto& c : challenges)
        if (c && c->isCompleted()) ++done;
        out["completed"] = done;
    });
    t.Copied(challenges);
    t.Copied(player);
    t.Copied(facing);
    t.Copied(pitchPivot);
}
