#pragma once
// Small clips with known samples for the audio tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// `seconds` long at `rate`, every sample `value`.
inline std::shared_ptr<AudioClip> ConstantClip(float seconds, int rate = 1000, float value = 0.5f) {
    return AudioClip::FromSamples(
        "Constant", std::vector<float>(static_cast<size_t>(seconds * rate + 0.5f), value), rate);
}
