/*
 * Synthesises the game's clips from tones and filtered noise instead of loading recordings. Each
 * maker fills a SynthBuffer, by seconds for tones or frame by frame for noise, then gives it up to
 * Finish with a name and a peak level. The music tracks are Song tables that RenderSong turns into
 * sound. GameSounds lists name, maker and loop flag, and AddGameSounds passes that list to
 * ClipLibrary. Noise comes from generators with fixed seeds, so a clip's noise is the same each
 * time it is made.
 */
#include "content/sound/GameSounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SynthBuffer.h"

namespace {
constexpr float kEffectPeak = 0.9f;
constexpr float kMusicPeak = 0.7f;  // leaves room for effects on top
constexpr double kRate = SynthBuffer::kRate;

// A short blip that glides between two pitches: the three interface clicks.
std::shared_ptr<AudioClip> Blip(const char* name, float from, float to, SynthWave wave, float decay) {
    // The buffer is a little longer than the 0.06 s tone plus its 0.03 s release, so the tail
    // isn't cut off.
    SynthBuffer b(0.1, false);
    b.AddTone(0, 0.06,
              {.freq = from,
               .freqEnd = to,
               .amp = 0.6f,
               .wave = wave,
               .attack = 0.001f,
               .decay = decay,
               .release = 0.03f});
    return std::move(b).Finish(name, kEffectPeak);
}

// ---- music ----------------------------------------------------------------------------------

// One bar per chord, the four chords repeating; patterns are 16 steps (sixteenth notes) a bar.
// Bass steps: 'r' root, 'f' fifth, 'o' octave. Arpeggio steps: '0'..'3' = root, third, fifth,
// octave. Drums: 'x' hit. '.' rests.
struct Song {
    const char* name;
    int bpm;
    // A multiple of four, so the chord cycle is complete when the song starts over.
    int bars;
    std::array<int, 4> roots;  // MIDI notes of the chord roots
    std::array<bool, 4> minor;
    // Each pattern string needs 16 characters: RenderSong reads indexes 0 to 15 without checking
    // the length.
    const char* kick;
    const char* snare;
    const char* hat;
    const char* bass;
    const char* arp;
    SynthWave padWave, arpWave;
    float padAmp, padAttack, bassAmp, arpAmp, drumAmp;
    // Fixes the noise used for snares and hats.
    uint32_t seed;
};

// Gives the MIDI note of a chord tone; index must be 0 to 3. In MenuMusic bar 6 uses chord 2, a
// minor chord on 45, so index 1 gives 45 + 3 = 48.
int ChordTone(const Song& s, int bar, int index) {
    const int chord = bar % 4;
    const int third = s.minor[chord] ? 3 : 4;
    const int intervals[4] = {0, third, 7, 12};
    return s.roots[chord] + intervals[index];
}

std::shared_ptr<AudioClip> RenderSong(const Song& s) {
    // At 120 bpm a beat is 0.5 s, a step 0.125 s and a bar 2 s, so eight bars make a 16 s buffer.
    const double beat = 60.0 / s.bpm;
    const double step = beat / 4;
    const double barLength = beat * 4;
    SynthBuffer b(barLength * s.bars, true);
    Rng rng(s.seed);
    for (int bar = 0; bar < s.bars; ++bar) {
        const double barStart = bar * barLength;
        // Root, third and fifth held for the whole bar, an octave above the written root: a major
        // chord on 48 sounds 60, 64 and 67.
        for (int tone = 0; tone < 3; ++tone)
            b.AddTone(barStart, barLength,
                      {.freq = SynthBuffer::MidiToHz(ChordTone(s, bar, tone) + 12),
                       .amp = s.padAmp,
                       .wave = s.padWave,
                       .attack = s.padAttack,
                       .release = 0.4f,
                       .vibratoHz = 5,
                       .vibratoDepth = 0.002f});
        for (int i = 0; i < 16; ++i) {
            const double t = barStart + i * step;
            // Drums share one level and are balanced by fixed factors: a drumAmp of 0.6 gives the
            // snare 0.36 and the hat 0.15.
            if (s.kick[i] == 'x') b.AddKick(t, s.drumAmp);
            if (s.snare[i] == 'x') b.AddSnare(t, s.drumAmp * 0.6f, rng);
            if (s.hat[i] == 'x') b.AddHat(t, s.drumAmp * 0.25f, rng);
            if (char c = s.bass[i]; c != '.') {
                // The bass sits an octave below the root: for 48, 'r' plays 36, 'f' 43 and 'o' 48.
                // A character other than these or '.' plays the root too.
                int note = ChordTone(s, bar, 0) - 12 + (c == 'f' ? 7 : c == 'o' ? 12 : 0);
                // Lasts longer than a step, so notes on neighbouring steps run into each other.
                b.AddTone(t, step * 1.6,
                          {.freq = SynthBuffer::MidiToHz(note),
                           .amp = s.bassAmp,
                           .wave = SynthWave::Organ,
                           .attack = 0.004f,
                           .decay = 0.35f,
                           .release = 0.05f});
            }
            // The range check keeps ChordTone's index within 0 to 3; other characters count as
            // rests.
            if (char c = s.arp[i]; c >= '0' && c <= '3') {
                // Two octaves up, clear of the pad: '1' in a major chord on 48 gives 52 + 24 = 76.
                int note = ChordTone(s, bar, c - '0') + 24;
                b.AddTone(t, step * 0.9,
                          {.freq = SynthBuffer::MidiToHz(note),
                           .amp = s.arpAmp,
                           .wave = s.arpWave,
                           .attack = 0.003f,
                           .decay = 0.18f,
                           .release = 0.08f});
            }
        }
    }
    return std::move(b).Finish(s.name, kMusicPeak);
}
// A quick downward glide with a fainter, higher tone half as long on top, which sharpens the start
// of the click.
std::shared_ptr<AudioClip> ButtonClick() {
    SynthBuffer b(0.06, false);
    b.AddTone(
        0, 0.04,
        {.freq = 1500, .freqEnd = 900, .amp = 0.6f, .attack = 0.001f, .decay = 0.012f, .release = 0.015f});
    b.AddTone(0, 0.02, {.freq = 3000, .amp = 0.2f, .attack = 0.001f, .decay = 0.006f, .release = 0.01f});
    return std::move(b).Finish("ButtonClick", kEffectPeak);
}

// Falls in pitch where NextClick rises, so the two directions can be told apart by ear.
std::shared_ptr<AudioClip> BackClick() {
    return Blip("BackClick", 700, 420, SynthWave::Square, 0.03f);
}

std::shared_ptr<AudioClip> NextClick() {
    return Blip("NextClick", 620, 1040, SynthWave::Square, 0.03f);
}

std::shared_ptr<AudioClip> TypingTick() {
    SynthBuffer b(0.03, false);
    Rng rng(0x7117u);
    SynthBandPass tick;
    float level = 1;
    // Multiplying by this once a frame brings the level to 1/e, about 0.37, after 0.004 s. The
    // 0.03 s buffer spans 7.5 such periods, so the noise has all but died away before the end.
    const float fall = std::exp(-1.0f / (0.004f * SynthBuffer::kRate));
    for (int i = 0; i < b.frames(); ++i) {
        // The filter carries state from frame to frame, so it has to be stepped once per frame and
        // in order.
        b.Add(i, level * tick.Step(SynthBuffer::Noise(rng), 3000, 0.3f));
        level *= fall;
    }
    b.AddTone(0, 0.004, {.freq = 1800, .amp = 0.3f, .attack = 0.0005f, .release = 0.004f});
    return std::move(b).Finish("TypingTick", 0.6f);
}

std::shared_ptr<AudioClip> Whoosh() {
    const double length = 0.7;
    SynthBuffer b(length, false);
    Rng rng(0x3005u);
    SynthBandPass air;
    for (int i = 0; i < b.frames(); ++i) {
        // The band rises then falls while the level swells and fades: air rushing past.
        const float u = static_cast<float>(i) / static_cast<float>(b.frames());
        // Sine counts in whole cycles, so u * 0.5 covers half a wave: 0 at the start, 1 in the
        // middle and back towards 0. A quarter of the way in its square is 0.5, which puts the
        // band at 300 + 1050 = 1350 Hz.
        const float swell = SynthBuffer::Sine(u * 0.5);
        b.Add(i, swell * swell * air.Step(SynthBuffer::Noise(rng), 300 + 2100 * swell * swell, 0.7f));
    }
    return std::move(b).Finish("Whoosh", 0.8f);
}

std::shared_ptr<AudioClip> WinJingle() {
    // Room for three notes 0.1 s apart and a chord at 0.3 s that holds for 0.7 s with a 0.25 s
    // release, ending at 1.25 s.
    SynthBuffer b(1.3, false);
    const int rising[3] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
        b.AddTone(0.1 * i, 0.12,
                  {.freq = SynthBuffer::MidiToHz(rising[i]),
                   .amp = 0.5f,
                   .wave = SynthWave::Organ,
                   .decay = 0.3f,
                   .release = 0.08f});
    // The top note comes first because the loop gives index 0 twice the level of the other two.
    const int chord[3] = {84, 76, 79};  // C6 over E5 G5
    for (int i = 0; i < 3; ++i)
        b.AddTone(0.3, 0.7,
                  {.freq = SynthBuffer::MidiToHz(chord[i]),
                   .amp = i == 0 ? 0.5f : 0.25f,
                   .wave = SynthWave::Organ,
                   .decay = 0.6f,
                   .release = 0.25f,
                   .vibratoHz = 5,
                   .vibratoDepth = 0.004f});
    return std::move(b).Finish("WinJingle", kEffectPeak);
}

std::shared_ptr<AudioClip> FailJingle() {
    SynthBuffer b(1.6, false);
    const int falling[3] = {67, 66, 65};  // G4 F#4 F4, then a sagging, wobbling E4
    for (int i = 0; i < 3; ++i)
        b.AddTone(0.25 * i, 0.22,
                  {.freq = SynthBuffer::MidiToHz(falling[i]),
                   .amp = 0.5f,
                   .wave = SynthWave::Organ,
                   .attack = 0.01f,
                   .release = 0.03f});
    // Starts where a fourth 0.25 s step would and sags by 3 percent, from about 330 Hz to 320 Hz,
    // while it wobbles.
    b.AddTone(0.75, 0.6,
              {.freq = SynthBuffer::MidiToHz(64),
               .freqEnd = SynthBuffer::MidiToHz(64) * 0.97f,
               .amp = 0.5f,
               .wave = SynthWave::Organ,
               .attack = 0.01f,
               .release = 0.15f,
               .vibratoHz = 6,
               .vibratoDepth = 0.01f});
    return std::move(b).Finish("FailJingle", kEffectPeak);
}

std::shared_ptr<AudioClip> EngineLoop() {
    // One second holding 45 firing strokes of 490 frames each, over a drone of whole-hertz
    // harmonics: every part ends where it began, so the loop has no seam at any pitch.
    constexpr int kFiringHz = 45;
    // An integer division: the rate has to be a multiple of 45, or the strokes won't fill the
    // second exactly.
    constexpr int kStroke = SynthBuffer::kRate / kFiringHz;
    SynthBuffer b(1.0, false);
    Rng rng(0xE61Eu);
    std::array<float, kStroke> stroke{};
    // One stroke's envelope, worked out once and reused: a fast rise over a slower fall. It is 0
    // at u = 0 and about 0.004 at the last frame, which hides the jump in the random rumble where
    // the loop restarts.
    for (int u = 0; u < kStroke; ++u) stroke[u] = (1.0f - std::exp(-u / 8.0f)) * std::exp(-u / 90.0f);
    const float harmonics[6] = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.15f};
    SynthLowPass rumble;
    float strokeLevel = 1;
    for (int i = 0; i < b.frames(); ++i) {
        const int u = i % kStroke;
        // Noise from -1 to 1 becomes a level from 0.88 to 1.12, so strokes differ slightly. It
        // changes only where the envelope is 0, so the step isn't heard.
        if (u == 0) strokeLevel = 0.88f + 0.24f * (SynthBuffer::Noise(rng) * 0.5f + 0.5f);
        float drone = 0;
        for (int h = 0; h < 6; ++h)
            drone += harmonics[h] * SynthBuffer::Sine(kFiringHz * (h + 1) * i / kRate);
        // The sine makes exactly three cycles per stroke, so it is back at its start when the next
        // one begins.
        const float thump =
            SynthBuffer::Sine(3.0 * kFiringHz * u / kRate) + 0.8f * rumble.Step(SynthBuffer::Noise(rng), 700);
        b.Add(i, 0.15f * drone + 0.6f * strokeLevel * stroke[u] * thump);
    }
    return std::move(b).Finish("EngineLoop", kEffectPeak);
}

std::shared_ptr<AudioClip> Skid() {
    // Whole-hertz squeal and wobble rates keep the one-second loop seamless.
    SynthBuffer b(1.0, false);
    Rng rng(0x5C1Du);
    SynthBandPass hiss;
    for (int i = 0; i < b.frames(); ++i) {
        const double t = i / kRate;
        // A swing of 0.6 radians, divided by 2 pi because Sine counts in cycles. Scaled by 10 and
        // 15 below, it bends the tones by 42 Hz around 1000 and 63 Hz around 1500, so they keep
        // their 2:3 ratio.
        const double wobble = 0.6 / (2 * 3.14159265358979323846) * SynthBuffer::Sine(7 * t);
        const float squeal =
            SynthBuffer::Sine(1000 * t + 10 * wobble) + 0.4f * SynthBuffer::Sine(1500 * t + 15 * wobble);
        // Swings the loudness between 0.75 and 1.25 eleven times a second, again a whole number so
        // the loop closes.
        const float flutter = 1.0f + 0.25f * SynthBuffer::Sine(11 * t);
        b.Add(i, flutter * (0.5f * squeal + 0.6f * hiss.Step(SynthBuffer::Noise(rng), 2000, 0.4f)));
    }
    return std::move(b).Finish("Skid", 0.8f);
}

std::shared_ptr<AudioClip> Horn() {
    // The 0.7 s notes and their 0.08 s release end just inside the buffer.
    SynthBuffer b(0.8, false);
    for (int note : {65, 69})  // F4 and A4 together: a two-tone car horn
        b.AddTone(0, 0.7,
                  {.freq = SynthBuffer::MidiToHz(note),
                   .amp = 0.4f,
                   .wave = SynthWave::Square,
                   .attack = 0.01f,
                   .release = 0.08f});
    // Nearly square waves are loud for their peak: held lower to sit with the other effects.
    return std::move(b).Finish("Horn", 0.6f);
}

std::shared_ptr<AudioClip> CarDoor() {
    SynthBuffer b(0.35, false);
    Rng rng(0xD002u);
    SynthBandPass thud;
    float level = 1;
    // Decays to 1/e every 0.06 s, so under 0.3 percent of the noise level is left at 0.35 s.
    const float fall = std::exp(-1.0f / (0.06f * SynthBuffer::kRate));
    for (int i = 0; i < b.frames(); ++i) {
        // A dull knock of low noise, then the latch clicking home.
        b.Add(i, level * thud.Step(SynthBuffer::Noise(rng), 160, 0.8f));
        level *= fall;
    }
    // A low tone under the filtered noise gives the knock its weight; the latch follows at 0.09 s,
    // once that tone has ended.
    b.AddTone(0, 0.08, {.freq = 70, .amp = 0.6f, .attack = 0.002f, .release = 0.06f});
    b.AddTone(0.09, 0.01, {.freq = 2400, .amp = 0.2f, .attack = 0.0005f, .release = 0.008f});
    return std::move(b).Finish("CarDoor", 0.7f);
}

std::shared_ptr<AudioClip> Explosion() {
    SynthBuffer b(2.2, false);
    Rng rng(0xB0B0u);
    SynthLowPass debris;
    // The noise fades a little more slowly than the low boom, so debris is what remains at the
    // end.
    const float fall = std::exp(-1.0f / (0.5f * SynthBuffer::kRate));
    const float boomFall = std::exp(-1.0f / (0.4f * SynthBuffer::kRate));
    float level = 1, boomLevel = 0.8f;
    double boomPhase = 0;
    for (int i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i / kRate);
        // The blast starts bright and darkens as it rolls away.
        const float cutoff = 200 + 4000 * std::exp(-t / 0.25f);
        // Ramps up from 0 over the first 3 ms, so the blast doesn't open with a hard jump in the
        // signal.
        const float attack = std::min(1.0f, t / 0.003f);
        b.Add(i, attack * (level * debris.Step(SynthBuffer::Noise(rng), cutoff) +
                           boomLevel * SynthBuffer::Sine(boomPhase)));
        // The pitch slides from 55 Hz towards 28 Hz, about 38 Hz at 0.3 s. Adding up the phase
        // frame by frame keeps the wave continuous; multiplying the current pitch by the elapsed
        // time would bend it wrongly.
        boomPhase += (28.0 + 27.0 * std::exp(-t / 0.3f)) / kRate;
        level *= fall;
        boomLevel *= boomFall;
    }
    return std::move(b).Finish("Explosion", 0.95f);
}

// The values are given by position, so their order must match the fields of Song; this holds for
// the other two songs as well.
std::shared_ptr<AudioClip> MenuMusic() {
    // C G Am F, relaxed.
    static const Song song{"MenuMusic",
                           120,
                           8,
                           {48, 43, 45, 41},
                           {false, false, true, false},
                           "x.......x.......",
                           "....x.......x...",
                           "..x...x...x...x.",
                           "r.....r.r...f...",
                           "0.1.2.3.2.1.0.1.",
                           SynthWave::Triangle,
                           SynthWave::Sine,
                           0.10f,
                           0.08f,
                           0.35f,
                           0.22f,
                           0.6f,
                           0x4E4Eu};
    return RenderSong(song);
}

// At 140 bpm a bar lasts about 1.71 s, so the eight bars loop after roughly 13.7 s.
std::shared_ptr<AudioClip> GameplayMusic() {
    // Am F C G, driving eighths.
    static const Song song{"GameplayMusic",
                           140,
                           8,
                           {45, 41, 48, 43},
                           {true, false, false, false},
                           "x...x...x...x...",
                           "....x.......x...",
                           "x.x.x.x.x.x.x.x.",
                           "r.r.r.r.o.r.f.r.",
                           "0.2.1.3.0.2.1.3.",
                           SynthWave::Organ,
                           SynthWave::Square,
                           0.07f,
                           0.02f,
                           0.4f,
                           0.15f,
                           0.7f,
                           0x6A6Au};
    return RenderSong(song);
}

// Four bars at 90 bpm, about 10.7 s. Snare and hat are rests throughout, and the pad takes 0.5 s
// to swell in.
std::shared_ptr<AudioClip> CutsceneMusic() {
    // Dm Bb F C, slow pads with a heartbeat kick.
    static const Song song{"CutsceneMusic",
                           90,
                           4,
                           {50, 46, 41, 48},
                           {true, false, false, false},
                           "x...............",
                           "................",
                           "................",
                           "r.......f.......",
                           "0...1...2...1...",
                           SynthWave::Triangle,
                           SynthWave::Sine,
                           0.16f,
                           0.5f,
                           0.3f,
                           0.15f,
                           0.4f,
                           0xC5C5u};
    return RenderSong(song);
}
}  // namespace

const std::vector<GameSound>& GameSounds() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. It stores pointers to the makers, so building the table renders nothing. The names
    // repeat those given to Finish and should be changed together.
    static const std::vector<GameSound> sounds{
        {"ButtonClick", &ButtonClick, false},
        {"BackClick", &BackClick, false},
        {"NextClick", &NextClick, false},
        {"Whoosh", &Whoosh, false},
        {"WinJingle", &WinJingle, false},
        {"FailJingle", &FailJingle, false},
        {"TypingTick", &TypingTick, false},
        {"EngineLoop", &EngineLoop, true},
        {"Skid", &Skid, true},
        {"Horn", &Horn, false},
        {"CarDoor", &CarDoor, false},
        {"Explosion", &Explosion, false},
        {"MenuMusic", &MenuMusic, true},
        {"GameplayMusic", &GameplayMusic, true},
        {"CutsceneMusic", &CutsceneMusic, true},
    };
    return sounds;
}

void AddGameSounds() {
    // Registers the maker itself rather than a finished clip, along with whether the sound loops.
    for (const GameSound& s : GameSounds()) ClipLibrary::Add(s.name, s.make, s.loops);
}
