/*
 * Keeps the playback state of each source: one main voice, a list of one-shots and a pause flag
 * that holds them all. Enabled sources sit in a shared registry, through which the audio system
 * reads their voices and then calls Advance to move them on. Positions change only in Advance,
 * which also drops finished voices, so isPlaying and time follow the frame loop and not the
 * device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> list;
    return list;
}

// Runs from both OnDisable and the destructor; the second call finds nothing to remove.
void Unregister(AudioSource* s) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
}

// Counts from 1, so the 0 of an empty AudioVoice never matches a started sound.
uint64_t NextVoiceId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

AudioSource::~AudioSource() {
    Unregister(this);
}

const std::vector<AudioSource*>& AudioSource::Active() {
    return Registry();
}

bool AudioSource::CanStart(const char* what, const AudioClip* c) const {
    const char* problem = !isActiveAndEnabled() ? " ignored, the source is disabled or its object inactive"
                          : !c                  ? " without a clip"
                                                : nullptr;
    if (problem) {
        Debug::LogWarning("AudioSource on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                          "': " + what + problem);
        return false;
    }
    // An empty clip is refused without a warning. This also keeps a zero length out of the fmod in
    // Advance.
    return c->frames() > 0;
}

void AudioSource::Play() {
    // Cleared before the check, so a Play that fails still ends the old clip and lifts the pause.
    // One-shots carry on.
    mainPlaying_ = false;
    paused_ = false;
    if (!CanStart("Play", clip.get())) return;
    main_ = AudioVoice{clip, 0.0, 1.0f, NextVoiceId()};
    mainPlaying_ = true;
}

void AudioSource::Stop() {
    EndMain();
    paused_ = false;
    oneShots_.clear();
}

// Resetting the voice also lets go of its clip. One-shots and the pause flag stay as they are,
// unlike in Stop.
void AudioSource::EndMain() {
    mainPlaying_ = false;
    main_ = AudioVoice{};
}

void AudioSource::Pause() {
    // Pausing a source with nothing playing has no effect, so a sound started later is not held by
    // an old pause.
    if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!CanStart("PlayOneShot", shot.get())) return;
    // New shots are added at the back, so the front one is the oldest.
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back(AudioVoice{std::move(shot), 0.0, std::max(0.0f, volumeScale), NextVoiceId()});
}

bool AudioSource::isPlaying() const {
    return !paused_ && (MainPlaying() || !oneShots_.empty());
}

float AudioSource::time() const {
    return MainPlaying() ? static_cast<float>(main_.position) : 0.0f;
}

float AudioSource::playbackRate() const {
    // Written so NaN lands on 0: the sound holds rather than poisoning the positions.
    return pitch > 0 ? std::min(pitch, kMaxPitch) : 0.0f;
}

float AudioSource::outputGain() const {
    // Written so a NaN volume is silence rather than noise.
    if (mute || !(volume > 0)) return 0;
    const float gain = std::min(volume, 1.0f);
    return outputAudioMixerGroup ? gain * outputAudioMixerGroup->EffectiveGain() : gain;
}

void AudioSource::Advance(float seconds) {
    // The clip field was changed during playback. Ending the voice here, even while paused, keeps
    // it from resuming if the old clip is assigned again later.
    if (mainPlaying_ && !MainPlaying()) EndMain();
    if (paused_ || seconds <= 0) return;
    // Positions count seconds of clip, not of real time: at pitch 2 a 0.016 s frame moves them
    // 0.032 s.
    const double step = static_cast<double>(seconds) * playbackRate();
    if (mainPlaying_) {
        const double length = main_.clip->length();
        main_.position += step;
        if (main_.position >= length) {
            if (loop) {
                // Keeps the overshoot so the loop stays in time: 2.5 s into a 2 s clip becomes 0.5
                // s. Unlike one subtraction, it also copes with a step longer than the clip.
                main_.position = std::fmod(main_.position, length);
            } else {
                EndMain();
            }
        }
    }
    for (auto& v : oneShots_) v.position += step;
    std::erase_if(oneShots_, [](const AudioVoice& v) { return v.position >= v.clip->length(); });
}

void AudioSource::OnEnable() {
    Registry().push_back(this);
    // Testing the clip first spares sources without one the warning from Play.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stopping clears the pause and all voices, so enabling the source again starts afresh instead
    // of resuming.
    Stop();
    Unregister(this);
}

void AudioSource::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t.Show("clip", [this] { return clip ? clip->name() : std::string(); });
    t("volume", volume);
    t("pitch", pitch);
    t("loop", loop);
    t("mute", mute);
    t("playOnAwake", playOnAwake);
    t("spatialBlend", spatialBlend);
    t.Show("outputAudioMixerGroup", [this] { return outputAudioMixerGroup ? outputAudioMixerGroup->name : std::string(); });
    t.Show("isPlaying", [this] { return isPlaying(); });
    t.Show("time", [this] { return time(); });
    t.Copied(clip);
    t.Copied(outputAudioMixerGroup);
}
