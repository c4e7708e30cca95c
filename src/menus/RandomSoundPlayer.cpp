/*
 * Swaps a random clip into the source and plays it on enable; without clips it warns.
 */
#include "menus/RandomSoundPlayer.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"

void RandomSoundPlayer::OnEnable() {
    if (!audioSource) return;
    if (audioClips.empty()) {
        Debug::LogWarning("RandomSoundPlayer on '" + gameObject()->name + "' has no clips");
        return;
    }
    // Range must leave out its upper bound: three clips need 0, 1 or 2.
    audioSource->clip = audioClips[static_cast<size_t>(Random::Range(0, static_cast<int>(audioClips.size())))];
    audioSource->Play();
}

void RandomSoundPlayer::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(audioSource);
    t.Copied(audioClips);
}
