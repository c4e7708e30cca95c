/*
 * Passes voice lists from the game thread to the device thread and mixes them into stereo. Publish
 * fills a single pending slot under the lock; Render copies it, matches it by id against the
 * voices already playing, adds each voice into the output and then drops the released ones. The
 * generation number travels with the list and is reported back after rendering, which tells the
 * game when old clips are no longer read.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

uint64_t VoiceMixer::Publish(const MixVoice* voices, int count) {
    count = std::clamp(count, 0, kMaxVoices);
    std::lock_guard guard(lock_);
    // Overwrites a list the device thread has not taken yet, so only the newest one is heard.
    std::copy(voices, voices + count, pending_.begin());
    pendingCount_ = count;
    return ++pendingGeneration_;
}

void VoiceMixer::TakeNewList() {
    {
        std::lock_guard guard(lock_);
        if (pendingGeneration_ == listGeneration_) return;
        std::copy(pending_.begin(), pending_.begin() + pendingCount_, list_.begin());
        listCount_ = pendingCount_;
        listGeneration_ = pendingGeneration_;
    }
    // Voices that left the list fade out this buffer; the rest take their new settings.
    for (int i = 0; i < playingCount_; ++i) {
        Playing& p = playing_[i];
        auto it = std::find_if(list_.begin(), list_.begin() + listCount_,
                               [&](const MixVoice& v) { return v.id == p.voice.id; });
        if (it == list_.begin() + listCount_) {
            // Only the gain changes, so the voice keeps its clip and pitch while RenderVoice ramps
            // it down.
            p.releasing = true;
            p.voice.gain = 0;
        } else {
            // The cursor stays as it is; startSeconds matters only for new voices.
            p.voice = *it;
        }
    }
    for (int i = 0; i < listCount_; ++i) {
        const MixVoice& v = list_[i];
        bool known = std::any_of(playing_.begin(), playing_.begin() + playingCount_,
                                 [&](const Playing& p) { return p.voice.id == v.id; });
        // Empty clips are kept out because RenderVoice takes a remainder by the length. playing_
        // holds twice kMaxVoices, leaving room for a full list fading out beside a full new one.
        if (known || !v.clip || v.clip->frames() == 0 || playingCount_ == static_cast<int>(playing_.size()))
            continue;
        Playing& p = playing_[playingCount_++];
        p = Playing{};
        p.voice = v;
        p.cursor = std::max(0.0, v.startSeconds) * v.clip->frequency();
        // Starts at full level: a fade-in would blunt every click and drum hit.
        p.currentGain = v.gain;
    }
}

void VoiceMixer::RenderVoice(Playing& p, float* out, int frames) const {
    const AudioClip& clip = *p.voice.clip;
    const float* data = clip.samples().data();
    const int length = clip.frames();
    const int channels = clip.channels();
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 48000 Hz device moves about
    // 0.46.
    const double step = static_cast<double>(p.voice.pitch) * clip.frequency() / outputRate_;
    const float gainStep = (p.voice.gain - p.currentGain) / static_cast<float>(frames);
    float gain = p.currentGain;
    double cursor = p.cursor;
    for (int i = 0; i < frames; ++i) {
        if (cursor >= length) {
            if (!p.voice.loop) {
                p.finished = true;
                break;
            }
            // Keeps the part past the end, so the loop stays in time: with length 100, a cursor of
            // 100.25 becomes 0.25.
            cursor = std::fmod(cursor, static_cast<double>(length));
        }
        const int i0 = static_cast<int>(cursor);
        int i1 = i0 + 1;
        // The last frame blends into the first when looping, and otherwise into itself.
        if (i1 >= length) i1 = p.voice.loop ? 0 : i0;
        const float frac = static_cast<float>(cursor - i0);
        gain += gainStep;
        const float l0 = data[i0 * channels], l1 = data[i1 * channels];
        const float left = (l0 + (l1 - l0) * frac) * gain;
        float right = left;
        if (channels == 2) {
            const float r0 = data[i0 * 2 + 1], r1 = data[i1 * 2 + 1];
            right = (r0 + (r1 - r0) * frac) * gain;
        }
        out[2 * i] += left;
        out[2 * i + 1] += right;
        cursor += step;
    }
    p.cursor = cursor;
    p.currentGain = p.voice.gain;
}

void VoiceMixer::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    TakeNewList();
    for (int i = 0; i < playingCount_; ++i) {
        Playing& p = playing_[i];
        if (!p.finished && frames > 0) RenderVoice(p, out, frames);
    }
    // Released voices are gone after their fade; finished ones stay (silent) while the game
    // still lists them, so they do not start again.
    int kept = 0;
    for (int i = 0; i < playingCount_; ++i)
        if (!playing_[i].releasing) playing_[kept++] = playing_[i];
    playingCount_ = kept;
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    renderedFrames_.fetch_add(static_cast<uint64_t>(std::max(frames, 0)), std::memory_order_relaxed);
    // Stored after mixing and after released voices are dropped, as this buffer's fades still read
    // clips from the older list. The release order pairs with the acquire load in
    // safeGeneration().
    safeGeneration_.store(listGeneration_, std::memory_order_release);
}
