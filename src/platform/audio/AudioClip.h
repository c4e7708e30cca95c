#pragma once
// A sound held in memory: interleaved float samples (mono or stereo) at its own sample rate.
// Clips never change once made, so the mixing thread may read them while the game plays them.
#include <memory>
#include <string>
#include <vector>

class AudioClip {
  public:
    // Null (with a logged error) for a rate <= 0, a channel count other than 1 or 2, or a sample
    // count that is not a whole number of frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels = 1);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    const std::vector<float>& samples() const { return samples_; }
    // Largest absolute sample value.
    float Peak() const;

  private:
    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels);
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
    int channels_;
};
