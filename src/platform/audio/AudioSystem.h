#pragma once
// Owns the sound output and moves every playing source on by each frame's real time (at the end
// of the frame), so a headless run and a windowed one see the same isPlaying and time values.
// With a device, each frame also hands the mixing thread a list of what to play; without one
// (headless, --mute, or no usable device) the sources still run, silently.
//
// The system joins the engine's frame loop itself when made and leaves it when destroyed; make
// one per engine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/VoiceMixer.h"
#include "platform/core/Engine.h"

class AudioClip;

struct AudioOptions {
    bool mute = false;      // --mute: never open a device
    bool headless = false;  // no window, no device
};

class AudioSystem : public EngineSystem {
  public:
    const char* SystemName() const override { return "audio"; }
    explicit AudioSystem(AudioOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live system, or null.
    static AudioSystem* Current();

    // A real device is playing (false on the silent fallback).
    bool deviceOpen() const { return device_ != 0; }
    int outputRate() const { return mixer_ ? mixer_->outputRate() : 0; }
    // Frames the device has asked for so far (0 without a device).
    uint64_t renderedFrames() const { return mixer_ ? mixer_->renderedFrames() : 0; }

    void EndFrame() override;

  private:
    struct Held {
        std::shared_ptr<AudioClip> clip;
        uint64_t lastGeneration;
    };

    void OpenDevice();
    void CloseDevice();
    void PublishVoices();
    void Hold(const std::shared_ptr<AudioClip>& clip, uint64_t generation);

    bool registered_ = false;
    uint32_t device_ = 0;
    std::unique_ptr<VoiceMixer> mixer_;
    std::vector<MixVoice> voices_;                   // reused each frame
    std::vector<std::shared_ptr<AudioClip>> clips_;  // the clip of each voice
    std::vector<Held> held_;                         // clips the mixing thread may still be reading
    bool warnedTooMany_ = false;
};
