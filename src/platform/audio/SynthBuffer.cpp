/*
 * Synthesises mono sound by adding oscillator and noise samples into one float buffer. A tone or
 * drum call turns its start time into a frame, then runs a per-sample loop that feeds Add, so
 * overlapping sounds sum. Pitch is kept as a running phase in cycles, and fading levels are
 * multiplied by a constant factor per sample. Sums may pass 1 while mixing, because Finish
 * rescales the whole buffer last and gives its samples away.
 */
#include "platform/audio/SynthBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/math/Mathf.h"

namespace {
// Must stay a power of two, because Sine wraps its index with a bit mask.
constexpr int kTableSize = 4096;

// One entry more than a full cycle, so that Sine can read t[i + 1] at the last index without
// wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
        return t;
    }();
    return table;
}

// Floor by hand: the library call dominated synthesis time on plain x86-64.
double Floor(double v) {
    // The cast cuts towards zero, which is too high for negative fractions: -0.25 becomes 0, and
    // the next line corrects it to -1. The value must fit in an int64_t.
    const double truncated = static_cast<double>(static_cast<int64_t>(v));
    return v < truncated ? truncated - 1 : truncated;
}

// Per-sample factor that makes a level fall to 1/e in `seconds`.
float DecayFactor(float seconds) {
    return seconds > 0 ? std::exp(-1.0f / (seconds * SynthBuffer::kRate)) : 1.0f;
}
}  // namespace

float SynthLowPass::Step(float x, float cutoffHz) {
    // The cap makes the output equal the input once the cutoff passes about 3509 Hz; a larger
    // factor would overshoot. A cutoff of 1500 Hz gives about 0.43.
    const float a = std::min(1.0f, 2.0f * Mathf::PI * cutoffHz / SynthBuffer::kRate);
    y += a * (x - y);
    return y;
}

float SynthBandPass::Step(float x, float centreHz, float damping) {
    // Centres are held at 3675 Hz, where the sine is 0.5 and f reaches 1.
    const float f =
        2.0f * std::sin(Mathf::PI * std::min(centreHz, SynthBuffer::kRate / 6.0f) / SynthBuffer::kRate);
    low += f * band;
    const float high = x - low - damping * band;
    band += f * high;
    return band;
}

// At least one frame, so Add can take a remainder by the length and Finish has a sample to scan.
SynthBuffer::SynthBuffer(double seconds, bool wrap)
    : data_(std::max(1, FrameAt(seconds)), 0.0f), wrap_(wrap) {}

int SynthBuffer::FrameAt(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

void SynthBuffer::Add(int i, float value) {
    const int n = frames();
    if (i >= n) {
        if (!wrap_) return;
        // A remainder rather than one subtraction, so a tail longer than the whole buffer still
        // lands inside it. The index must not be negative.
        i %= n;
    }
    data_[i] += value;
}

float SynthBuffer::Sine(double phase) {
    const double pos = phase * kTableSize;
    const double whole = Floor(pos);
    // The mask also wraps negative phases: -0.25 gives -1024, which becomes 3072, three quarters
    // through the cycle.
    const int i = static_cast<int>(static_cast<int64_t>(whole) & (kTableSize - 1));
    const float frac = static_cast<float>(pos - whole);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

float SynthBuffer::Wave(SynthWave wave, double phase) {
    switch (wave) {
        case SynthWave::Sine:
            return Sine(phase);
        case SynthWave::Triangle: {
            const float t = static_cast<float>(phase - Floor(phase));
            // Starts at its peak: 1 at phase 0, 0 at a quarter and -1 at a half.
            return 4.0f * std::fabs(t - 0.5f) - 1.0f;
        }
        // A softened square: fewer harsh overtones at this sample rate than a true one.
        case SynthWave::Square:
            return std::clamp(3.0f * Sine(phase), -1.0f, 1.0f);
        case SynthWave::Organ:
            // Dividing by the sum of the weights keeps the result within -1 to 1.
            return (Sine(phase) + 0.5f * Sine(2 * phase) + 0.25f * Sine(3 * phase)) / 1.75f;
    }
    return 0;
}

float SynthBuffer::Noise(Rng& rng) {
    return static_cast<float>(rng.NextUInt() * (2.0 / 4294967295.0) - 1.0);
}

float SynthBuffer::MidiToHz(int note) {
    // Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

void SynthBuffer::AddTone(double start, double duration, const SynthTone& tone) {
    const int first = FrameAt(start);
    const int held = std::max(1, FrameAt(duration));
    const int total = held + FrameAt(tone.release);
    const int attack = std::max(1, FrameAt(tone.attack));
    const float decay = DecayFactor(tone.decay);
    const float releaseStep = tone.release > 0 ? 1.0f / FrameAt(tone.release) : 1.0f;
    // Multiplied in once per held frame, so the ratio freqEnd / freq is complete exactly when the
    // hold ends.
    const double glide = tone.freqEnd > 0 ? std::pow(tone.freqEnd / tone.freq, 1.0 / held) : 1.0;
    double freq = tone.freq;
    double phase = 0;
    float level = 1;
    float releaseLevel = 1;
    for (int i = 0; i < total; ++i) {
        float env = level * std::min(1.0f, static_cast<float>(i) / attack);
        // The release scales the level the hold ended on, with pitch and decay frozen, so the fade
        // begins without a jump.
        if (i >= held) {
            releaseLevel = std::max(0.0f, releaseLevel - releaseStep);
            env *= releaseLevel;
        } else {
            level *= decay;
            freq *= glide;
        }
        double f = freq;
        if (tone.vibratoDepth > 0)
            f *= 1.0 + tone.vibratoDepth * Sine(tone.vibratoHz * static_cast<double>(i) / kRate);
        Add(first + i, tone.amp * env * Wave(tone.wave, phase));
        // Summing the phase keeps the waveform continuous while the frequency moves; computing it
        // from i and the current frequency would make it jump.
        phase += f / kRate;
    }
}

void SynthBuffer::AddKick(double start, float amp) {
    const int first = FrameAt(start);
    const int total = FrameAt(0.35);
    const float fall = DecayFactor(0.12f), sweep = DecayFactor(0.03f);
    float level = amp, bend = 1;
    double phase = 0;
    for (int i = 0; i < total; ++i) {
        Add(first + i, level * Sine(phase));
        // Falls from 120 Hz towards 40 Hz, and is near 69 Hz after 0.03 s.
        phase += (40.0 + 80.0 * bend) / kRate;
        level *= fall;
        bend *= sweep;
    }
}

void SynthBuffer::AddSnare(double start, float amp, Rng& rng) {
    const int first = FrameAt(start);
    const int total = FrameAt(0.2);
    const float noiseFall = DecayFactor(0.05f), toneFall = DecayFactor(0.03f);
    float noiseLevel = amp * 0.7f, toneLevel = amp * 0.5f;
    SynthLowPass body;
    for (int i = 0; i < total; ++i) {
        float n = Noise(rng);
        // Taking the low-passed noise away from the noise leaves the part above roughly 1500 Hz.
        float bright = n - body.Step(n, 1500);
        Add(first + i, noiseLevel * bright + toneLevel * Sine(190.0 * i / kRate));
        noiseLevel *= noiseFall;
        toneLevel *= toneFall;
    }
}

void SynthBuffer::AddHat(double start, float amp, Rng& rng) {
    const int first = FrameAt(start);
    const int total = FrameAt(0.06);
    const float fall = DecayFactor(0.015f);
    float level = amp;
    SynthLowPass dull;
    for (int i = 0; i < total; ++i) {
        float n = Noise(rng);
        Add(first + i, level * (n - dull.Step(n, 3000)));
        level *= fall;
    }
}

std::shared_ptr<AudioClip> SynthBuffer::Finish(std::string name, float peak) && {
    float loudest = 0;
    for (float s : data_) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer is left alone, since scaling it would divide by zero. With a loudest sample
    // of 2 and a peak of 0.8, each sample is multiplied by 0.4.
    if (loudest > 0)
        for (float& s : data_) s *= peak / loudest;
    return AudioClip::FromSamples(std::move(name), std::move(data_), kRate, 1);
}
