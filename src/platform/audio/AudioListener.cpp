/*
 * Keeps a list of listeners from Awake until OnDestroy and derives the global output gain from it.
 * Disabled listeners stay listed, which is how Hears tells a scene with its ears shut from one
 * without ears.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> list;
    return list;
}

void Forget(AudioListener* l) {
    auto& list = Listeners();
    list.erase(std::remove(list.begin(), list.end(), l), list.end());
}
}  // namespace

// Covers a listener destroyed without OnDestroy; forgetting it twice does no harm.
AudioListener::~AudioListener() {
    Forget(this);
}

void AudioListener::Awake() {
    Listeners().push_back(this);
}

void AudioListener::OnDestroy() {
    Forget(this);
}

bool AudioListener::Hears() {
    auto& list = Listeners();
    return list.empty() ||
           std::any_of(list.begin(), list.end(), [](AudioListener* l) { return l->isActiveAndEnabled(); });
}

float AudioListener::OutputGain() {
    // Written so a NaN volume is silence rather than noise.
    if (pause || !(volume > 0) || !Hears()) return 0;
    return std::min(volume, 1.0f);
}
