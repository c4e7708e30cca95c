/*
 * Makes clips through one checked factory and measures their loudest sample.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency), channels_(channels) {}

// The only way to make a clip, so frames() and length() can divide by the channel count and rate
// without checking for 0.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels) {
    const char* problem = nullptr;
    // The channel test must come before the remainder, which would otherwise divide by zero. Five
    // stereo samples leave 1 over and are refused; an empty list passes and gives a clip of 0
    // frames.
    if (frequency <= 0)
        problem = "the sample rate must be positive";
    else if (channels != 1 && channels != 2)
        problem = "only mono and stereo clips are supported";
    else if (samples.size() % static_cast<size_t>(channels) != 0)
        problem = "the samples do not fill whole frames";
    if (problem) {
        Debug::LogError("AudioClip '" + name + "' not made: " + problem);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), frequency, channels));
}

// An empty clip gives 0.
float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}
