#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
AudioSystem* g_current = nullptr;

constexpr int kWantedRate = 48000;
constexpr int kBufferFrames = 512;  // about 10 ms: short enough for clicks to feel instant

void RenderCallback(void* user, Uint8* stream, int bytes) {
    static_cast<VoiceMixer*>(user)->Render(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

AudioSystem::AudioSystem(AudioOptions options) {
    if (g_current) {
        Debug::LogError("A second audio system was made; the first one stays in charge");
        return;
    }
    g_current = this;
    // A new run starts with the ears open.
    AudioListener::volume = 1;
    AudioListener::pause = false;
    if (options.mute)
        Debug::Log("Audio muted (--mute)");
    else if (!options.headless)
        OpenDevice();
    if (Engine::Exists()) {
        Engine::Get().AddSystem(this);
        registered_ = true;
    }
}

AudioSystem::~AudioSystem() {
    if (g_current != this) return;
    CloseDevice();
    if (registered_ && Engine::Exists()) Engine::Get().RemoveSystem(this);
    g_current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

void AudioSystem::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("Audio device unavailable: ") + SDL_GetError() + "; continuing muted");
        return;
    }
    auto mixer = std::make_unique<VoiceMixer>(kWantedRate);
    SDL_AudioSpec want{}, have{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = RenderCallback;
    want.userdata = mixer.get();
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
    // renders float stereo at kWantedRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Debug::LogWarning(std::string("Audio device unavailable: ") + SDL_GetError() + "; continuing muted");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_ = std::move(mixer);
    // Devices open paused; the mixer is ready, so start pulling.
    SDL_PauseAudioDevice(device_, 0);
    Debug::Log(std::string("Audio device open: ") + SDL_GetCurrentAudioDriver() + ", " +
               std::to_string(kWantedRate) + " Hz");
}

void AudioSystem::CloseDevice() {
    if (device_ == 0) return;
    // Waits for a running callback, so the mixer and the clips it reads can go after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    mixer_.reset();
    held_.clear();
}

void AudioSystem::Hold(const std::shared_ptr<AudioClip>& clip, uint64_t generation) {
    for (auto& h : held_)
        if (h.clip == clip) {
            h.lastGeneration = generation;
            return;
        }
    held_.push_back({clip, generation});
}

void AudioSystem::PublishVoices() {
    const float listenerGain = AudioListener::OutputGain();
    voices_.clear();
    clips_.clear();
    for (AudioSource* s : AudioSource::Active()) {
        if (s->isPaused()) continue;
        const float gain = s->outputGain() * listenerGain;
        const float pitch = s->playbackRate();
        auto add = [&](const AudioVoice& v, bool loop) {
            voices_.push_back({v.id, v.clip.get(), v.position, pitch, gain * v.volumeScale, loop});
            clips_.push_back(v.clip);
        };
        if (const AudioVoice* main = s->mainVoice()) add(*main, s->loop);
        for (const AudioVoice& v : s->oneShots()) add(v, false);
    }
    if (voices_.size() > VoiceMixer::kMaxVoices && !warnedTooMany_) {
        warnedTooMany_ = true;
        Debug::LogWarning("Audio: more than " + std::to_string(VoiceMixer::kMaxVoices) +
                          " sounds at once; the extra ones are not heard");
    }
    const int count = static_cast<int>(std::min(voices_.size(), static_cast<size_t>(VoiceMixer::kMaxVoices)));
    const uint64_t generation = mixer_->Publish(voices_.data(), count);
    // The sources keep these clips alive until at least here, so holding them just after the
    // list goes out is soon enough.
    for (int i = 0; i < count; ++i) Hold(clips_[i], generation);
    const uint64_t safe = mixer_->safeGeneration();
    std::erase_if(held_, [&](const Held& h) { return h.lastGeneration < safe; });
}

void AudioSystem::EndFrame() {
    // The list goes out before time moves on, so a sound started this frame is heard from its
    // first sample.
    if (mixer_) PublishVoices();
    if (AudioListener::pause) return;
    for (AudioSource* s : AudioSource::Active()) s->Advance(Time::unscaledDeltaTime);
}
