/*
 * Holds the group tree and the exposed names that lead to its volumes. Volumes are stored in
 * decibels and turned into linear gains only when EffectiveGain walks from a group up to the root,
 * so a change to a parent reaches its children at the next read. The constructor builds the
 * groups, and SetFloat and GetFloat then work on those same shared objects.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

// Multiplying gains adds decibels: a group at -20 under a parent at -20 gives 0.1 × 0.1 = 0.01, or
// -40 dB. One silent ancestor makes the result 0 and ends the walk.
float AudioMixerGroup::EffectiveGain() const {
    float gain = AudioMixer::DecibelToLinear(volumeDb);
    for (const AudioMixerGroup* g = parent.get(); g && gain > 0; g = g->parent.get())
        gain *= AudioMixer::DecibelToLinear(g->volumeDb);
    return gain;
}

AudioMixer::AudioMixer() {
    // Master has to be added first, because master() returns the front of the list.
    auto master = AddGroup("Master", nullptr, "MasterVolume");
    AddGroup("Music", master, "MusicVolume");
    AddGroup("SFX", master, "SFXVolume");
}

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

float AudioMixer::LinearToDecibel(float linear) {
    // Written so NaN takes the silent branch too.
    if (!(linear > 0.0001f)) return kSilenceDb;
    // A linear 0.5 gives about -6 dB, and 1 gives 0 dB.
    return 20.0f * std::log10(linear);
}

float AudioMixer::DecibelToLinear(float decibels) {
    // At -80 the formula would still give 0.0001, so the floor is cut to a true 0. NaN fails the
    // comparison and is silent as well.
    if (!(decibels > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const Exposed* e = FindExposed(name);
    if (!e) {
        WarnUnknown(name);
        return false;
    }
    // Needs its own test because clamp lets NaN through: both of its comparisons are false.
    if (std::isnan(decibels)) {
        Debug::LogWarning("AudioMixer: ignored a NaN value for '" + std::string(name) + "'");
        return false;
    }
    e->group->volumeDb = std::clamp(decibels, kSilenceDb, kMaxDb);
    return true;
}

// Leaves decibels untouched when it returns false.
bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Exposed* e = FindExposed(name);
    if (!e) {
        WarnUnknown(name);
        return false;
    }
    decibels = e->group->volumeDb;
    return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name == name) return g;
    return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent,
                                                      std::string exposedName) {
    // The parent is fixed at construction and must already exist, so the tree cannot form a loop
    // that would trap EffectiveGain.
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent));
    groups_.push_back(group);
    exposed_.push_back({std::move(exposedName), group});
    return group;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (auto& e : exposed_)
        if (e.name == name) return &e;
    return nullptr;
}

void AudioMixer::WarnUnknown(std::string_view name) const {
    // Fades call these every frame: one line per name is enough.
    if (std::find(warnedNames_.begin(), warnedNames_.end(), name) != warnedNames_.end()) return;
    warnedNames_.emplace_back(name);
    Debug::LogWarning("AudioMixer: no exposed parameter named '" + std::string(name) + "'");
}
