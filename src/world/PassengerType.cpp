/*
 * Gives a passenger its walking animation, footsteps and a spoken line on entering or leaving a
 * bus. The two walk methods only raise a flag; the line waits until PlayWelcomeInBusSound arrives
 * with the right index, which consumes the flag and lets Say choose a clip by category. Enabling
 * also passes the armed version to the AiBehaviour found through the parents.
 */
#include "world/PassengerType.h"

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "world/AiBehaviour.h"

void PassengerType::OnEnable() {
    if (auto* behaviour = GetComponentInParent<AiBehaviour>()) behaviour->myAttackerObject = attackerObject;
    if (outline) outline->SetActive(false);
}

void PassengerType::PlayWalkAnimationForEnteringInBus(bool status) {
    // The flag is raised whatever `status` is, so a call that stops the walk also leaves a line
    // pending.
    entering = true;
    if (passengerAnimator) passengerAnimator->SetBool("Walk", status);
    if (footStepAudio) footStepAudio->Play();
}

void PassengerType::PlayWalkAnimationForExitFromBus(bool status) {
    leaving = true;
    if (passengerAnimator) passengerAnimator->SetBool("Walk", status);
    if (footStepAudio) footStepAudio->Play();
}

// Picks a random line from the list for this category and direction, and stays silent without a
// voice source.
void PassengerType::Say(bool enteringLine) {
    if (!voiceOverSFX) return;
    const Clips* clips = nullptr;
    switch (passengerCategorie) {
        case PassengerCategories::BusinessMan:
        case PassengerCategories::Male: clips = enteringLine ? &maleEnteringClips : &maleLeavingClips; break;
        case PassengerCategories::LittleBoy: clips = enteringLine ? &childrenEnteringClips : &childrenLeavingClips; break;
        case PassengerCategories::Female1:
        case PassengerCategories::Female2: clips = enteringLine ? &femaleEnteringClips : &femaleLeavingClips; break;
        // An officer has no lists and plays the clip already set on the source, for entering and
        // leaving alike.
        case PassengerCategories::Officer: voiceOverSFX->Play(); return;
    }
    // An empty list (the children's start empty) says nothing.
    if (!clips || clips->empty()) return;
    // The upper bound is excluded, so a list of 3 gives index 0, 1 or 2. The empty check above
    // must come first, as no index is valid in an empty list.
    voiceOverSFX->clip = (*clips)[static_cast<size_t>(Random::Range(0, static_cast<int>(clips->size())))];
    voiceOverSFX->Play();
}

void PassengerType::PlayWelcomeInBusSound(int index) {
    // Other indexes leave the flags raised, so the line stays pending for a later call.
    if (index != 2) return;
    if (entering) {
        // Lowering the flag makes each request speak once, however often index 2 arrives.
        entering = false;
        Say(true);
    }
    if (leaving) {
        leaving = false;
        Say(false);
    }
}

void PassengerType::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("passengerCategorie", [this] { return static_cast<int>(passengerCategorie); });
    t.Copied(passengerCategorie);
    t.Copied(state);
    t.Copied(attackerObject);
    t.Copied(passengerAnimator);
    t.Copied(footStepAudio);
    t.Copied(voiceOverSFX);
    t.Copied(maleEnteringClips);
    t.Copied(femaleEnteringClips);
    t.Copied(childrenEnteringClips);
    t.Copied(maleLeavingClips);
    t.Copied(femaleLeavingClips);
    t.Copied(childrenLeavingClips);
    t.Copied(entering);
    t.Copied(leaving);
    t.Copied(outline);
}
