#pragma once
// Building blocks for the sounds made at start: table oscillators, noise, small filters, and a
// mono buffer that notes and drum hits are mixed into. Everything is deterministic: the same
// calls give the same samples.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Random.h"

class AudioClip;

enum class SynthWave { Sine, Triangle, Square, Organ };

struct SynthTone {
    float freq = 440;   // Hz at the start
    float freqEnd = 0;  // Hz reached at the end of the note (glides exponentially); 0 holds freq
    float amp = 0.5f;
    SynthWave wave = SynthWave::Sine;
    float attack = 0.005f;  // seconds
    float decay = 0;        // seconds for the level to fall to 1/e while held; 0 holds it
    float release = 0.02f;  // seconds of fade after the note's end
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
};

// One-pole low-pass; `Step` with a cutoff in Hz (may change every sample).
struct SynthLowPass {
    float y = 0;
    float Step(float x, float cutoffHz);
};

// Band-pass (state-variable); stable for centres up to about a sixth of the sample rate.
struct SynthBandPass {
    float low = 0, band = 0;
    float Step(float x, float centreHz, float damping = 0.5f);
};

class SynthBuffer {
  public:
    static constexpr int kRate = 22050;

    // `wrap`: sound running past the end carries on at the start, so a loop has no seam.
    SynthBuffer(double seconds, bool wrap);

    int frames() const { return static_cast<int>(data_.size()); }
    static int FrameAt(double seconds);
    // Adds at frame i: past the end it wraps or is dropped.
    void Add(int i, float value);

    void AddTone(double start, double duration, const SynthTone& tone);
    void AddKick(double start, float amp);
    void AddSnare(double start, float amp, Rng& rng);
    void AddHat(double start, float amp, Rng& rng);

    // Scaled so its loudest sample is `peak`, as a clip at kRate.
    std::shared_ptr<AudioClip> Finish(std::string name, float peak) &&;

    // Phase in cycles.
    static float Wave(SynthWave wave, double phase);
    static float Sine(double phase);
    static float Noise(Rng& rng);  // -1..1
    static float MidiToHz(int note);

  private:
    std::vector<float> data_;
    bool wrap_;
};
