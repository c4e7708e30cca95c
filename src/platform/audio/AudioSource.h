#pragma once
// A sound player on an object: one clip played with Play (optionally looping) plus any number of
// overlapping one-shots. Playback time advances with real (unscaled) time, so pausing the game
// does not pause its sounds; the audio system moves every playing source on each frame, with or
// without a sound device. Disabling the source or deactivating its object stops it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

// One sound in progress on a source.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // seconds into the clip
    float volumeScale = 1;
    uint64_t id = 0;  // new for every start, so the mixing thread can tell restarts apart
};

class AudioSource : public Component {
    TT_COMPONENT(AudioSource)
    void ListFields(FieldTable& t) override;
  public:
    static constexpr float kMaxPitch = 3.0f;
    static constexpr size_t kMaxOneShots = 16;

    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate, 0..kMaxPitch: 2 plays an octave up in half the time
    bool loop = false;
    bool mute = false;        // silent, but time still runs
    bool playOnAwake = true;  // plays `clip` whenever the source becomes active and enabled
    float spatialBlend = 0;   // kept for scenes; everything is mixed in 2D
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Starts `clip` from the beginning (restarting it if it was playing).
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever else is playing, once, at volume × volumeScale. When more than
    // kMaxOneShots overlap, the oldest gives way.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);

    // The clip or a one-shot is sounding (false while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip started by Play (0 when stopped).
    float time() const;
    // `pitch` as playback actually uses it: clamped to 0..kMaxPitch, NaN as 0.
    float playbackRate() const;
    // What the source sends out: 0 when muted, else the clamped volume times its group's gain.
    float outputGain() const;

    // The audio system's side: the sources that may sound, their voices, and moving time on.
    static const std::vector<AudioSource*>& Active();
    const AudioVoice* mainVoice() const { return MainPlaying() ? &main_ : nullptr; }
    const std::vector<AudioVoice>& oneShots() const { return oneShots_; }
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool CanStart(const char* what, const AudioClip* c) const;
    void EndMain();
    // Assigning another clip while one plays ends it, as the game expects from "set clip, Play".
    bool MainPlaying() const { return mainPlaying_ && main_.clip == clip; }

    AudioVoice main_;
    bool mainPlaying_ = false;
    bool paused_ = false;
    std::vector<AudioVoice> oneShots_;
};
