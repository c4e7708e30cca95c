#pragma once
// The mixing core of the sound device. The game thread publishes the list of voices it wants
// heard; the device thread renders them into interleaved stereo floats. Rendering takes the lock
// only to copy the newest list, keeps its own read positions (voices it already knows carry on
// where they are; new ones start where the game says) and never allocates. Gain changes are
// ramped over one buffer, and a voice that leaves the list fades out over one buffer, so volume
// moves and stops do not click.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

class AudioClip;

struct MixVoice {
    uint64_t id = 0;
    const AudioClip* clip = nullptr;
    double startSeconds = 0;  // where a voice the mixer has not seen yet begins
    float pitch = 1;
    float gain = 1;
    bool loop = false;
};

class VoiceMixer {
  public:
    static constexpr int kMaxVoices = 64;

    explicit VoiceMixer(int outputRate) : outputRate_(outputRate) {}
    int outputRate() const { return outputRate_; }

    // Game thread. Keeps the first kMaxVoices; returns the generation number of this list.
    // Every clip in it must stay alive until safeGeneration() reaches that number.
    uint64_t Publish(const MixVoice* voices, int count);
    // Rendering no longer touches any clip that is only in lists older than this generation.
    uint64_t safeGeneration() const { return safeGeneration_.load(std::memory_order_acquire); }

    // Device thread: `frames` stereo frames into `out` (2 × frames floats), clamped to [-1, 1].
    void Render(float* out, int frames);
    uint64_t renderedFrames() const { return renderedFrames_.load(std::memory_order_relaxed); }

  private:
    struct Playing {
        MixVoice voice;
        double cursor = 0;  // in clip frames
        float currentGain = 0;
        bool finished = false;
        bool releasing = false;
    };

    void TakeNewList();
    void RenderVoice(Playing& p, float* out, int frames) const;

    const int outputRate_;

    std::mutex lock_;
    std::array<MixVoice, kMaxVoices> pending_{};
    int pendingCount_ = 0;
    uint64_t pendingGeneration_ = 0;

    // Device thread only.
    std::array<MixVoice, kMaxVoices> list_{};
    int listCount_ = 0;
    uint64_t listGeneration_ = 0;
    std::array<Playing, kMaxVoices * 2> playing_{};
    int playingCount_ = 0;

    std::atomic<uint64_t> safeGeneration_{0};
    std::atomic<uint64_t> renderedFrames_{0};
};
