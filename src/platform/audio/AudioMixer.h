#pragma once
// The mixer: named groups in a tree ("Master" with "Music" and "SFX" under it), each with a
// volume in decibels that the game sets through exposed parameters ("MasterVolume",
// "MusicVolume", "SFXVolume"). A source sends its sound through one group; the group's gain is
// the product of its own and its ancestors' gains. A source without a group bypasses the mixer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioMixerGroup {
  public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name(std::move(name)), parent(std::move(parent)) {}

    const std::string name;
    const std::shared_ptr<AudioMixerGroup> parent;
    float volumeDb = 0;

    // Linear gain of this group and every group above it.
    float EffectiveGain() const;
};

class AudioMixer {
  public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixer();

    // The game's one mixer, shared by every scene.
    static AudioMixer& Main();

    // 20·log10(v); kSilenceDb for v at or below 0.0001 (which is where the formula reaches it),
    // for 0, negatives and NaN.
    static float LinearToDecibel(float linear);
    // 10^(dB/20); exactly 0 at or below kSilenceDb.
    static float DecibelToLinear(float decibels);

    // Exposed parameters by name. SetFloat clamps to [kSilenceDb, kMaxDb] (so minus infinity is
    // silence) and refuses NaN; both return false for a name that is not exposed.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // Null when no group has the name.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    std::shared_ptr<AudioMixerGroup> master() const { return groups_.front(); }

  private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                              std::string exposedName);
    const Exposed* FindExposed(std::string_view name) const;
    void WarnUnknown(std::string_view name) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
    mutable std::vector<std::string> warnedNames_;
};
