/*
 * Checks how a sequence places tweens, callbacks and pauses on one timeline and steps them from
 * Tweens::Update, which takes scaled and then unscaled seconds. Logged tweens and Mark callbacks
 * append to the fixture's event list, so the order of starts and completions can be compared as a
 * whole. The tests also cover delay, early kill, a destroyed target and changes that a sequence
 * refuses. Tweens keeps static state, so the fixture kills what is left before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace {
class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override { Tweens::KillAll(); }
    // Leftover tweens refer to locals of the finished test, so they must be gone before another
    // Update runs.
    void TearDown() override { Tweens::KillAll(); }

    // A linear tween of `value` that logs when it starts (reads its getter) and when it completes.
    TweenHandle Logged(const std::string& name, float& value, float end, float duration) {
        // The start event comes from the getter, which a tween calls when its turn comes and not
        // when it is built. `value` is held by reference and has to outlive the tween.
        return Tweens::To(
                   [this, name, &value] {
                       events.push_back(name + " start");
                       return value;
                   },
                   [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { events.push_back(name + " done"); });
    }
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back(name); };
    }

    std::vector<std::string> events;
};
}  // namespace

TEST_F(SequenceTest, ItemsRunInTimelineOrder) {
    // B is joined to A and is half as long, so it completes first although it was added second.
    const std::vector<std::string> expected = {"A start", "B start", "B done", "A done",       "c1",
                                               "c2",      "C start", "C done", "sequence done"};
    for (float frame : {0.25f, 10.0f}) {  // many small frames, or one long one
        SCOPED_TRACE(frame);
        events.clear();
        // New zeros on each pass, as the tweens take their start values from these.
        float a = 0, b = 0, c = 0;
        // A: 0-1 s, B joined with A: 0-0.5 s, c1 at 1 s, pause to 1.5 s, c2, C: 1.5-2.5 s.
        auto seq = Tweens::Sequence()
                       .Append(Logged("A", a, 1, 1.0f))
                       .Join(Logged("B", b, 1, 0.5f))
                       .AppendCallback(Mark("c1"))
                       .AppendInterval(0.5f)
                       .AppendCallback(Mark("c2"))
                       .Append(Logged("C", c, 1, 1.0f))
                       .OnComplete(Mark("sequence done"));
        std::vector<std::pair<float, size_t>> seen;  // time, events so far
        float t = 0;
        // The limit of 20 s ends the loop even if the sequence never finishes.
        while (seq.IsActive() && t < 20) {
            Tweens::Update(frame, frame);
            t += frame;
            seen.emplace_back(t, events.size());
        }
        EXPECT_EQ(events, expected);
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(c, 1.0f);
        if (frame == 0.25f) {
            // At 0.5 s: A and B started, B done; at 1.5 s: up to C's start; done at 2.5 s.
            EXPECT_EQ(seen[1].second, 3u);
            // At 1.0 s, "A done" and "c1" bring the count to five; c2 waits for the pause to end.
            EXPECT_EQ(seen[3].second, 5u);
            EXPECT_EQ(seen[5].second, 7u);
            // 2.5 s in steps of 0.25 s make ten updates.
            EXPECT_EQ(seen.size(), 10u);
        }
    }
}

TEST_F(SequenceTest, ASecondTweenStartsWhereTheFirstEnded) {
    float alpha = 0;
    // Both tweens share this getter. The second reads it at 1.5 s and so starts from 1; a start
    // value read at build time would be 0, and there would be no fade back.
    auto get = [&] { return alpha; };
    auto set = [&](float v) { alpha = v; };
    Tweens::Sequence()
        .Append(Tweens::To(get, set, 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(1.0f)
        .Append(Tweens::To(get, set, 0.0f, 0.5f).SetEase(Ease::Linear));
    Tweens::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    // 1.25 s lies in the pause from 0.5 to 1.5 s, where the first tween's end value stands.
    Tweens::Update(1.0f, 1.0f);
    EXPECT_EQ(alpha, 1.0f);
    Tweens::Update(0.5f, 0.5f);  // 1.75 s: a quarter into the fade back
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Tweens::Update(1.0f, 1.0f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, TheSequencesUpdateSettingGovernsItsTweens) {
    float inScaled = 0, inUnscaled = 0;
    // Children flagged unscaled inside a scaled sequence follow the sequence, and the reverse.
    Tweens::Sequence().Append(
        Tweens::To([&] { return inScaled; }, [&](float v) { inScaled = v; }, 1.0f, 1.0f).SetUpdate(true));
    Tweens::Sequence().SetUpdate(true).Append(
        Tweens::To([&] { return inUnscaled; }, [&](float v) { inUnscaled = v; }, 1.0f, 1.0f));
    // Only unscaled time advances. Half of the one-second tween under the default OutQuad ease
    // gives 1 - 0.5 * 0.5 = 0.75.
    Tweens::Update(0.0f, 0.5f);
    EXPECT_EQ(inScaled, 0.0f);
    EXPECT_FLOAT_EQ(inUnscaled, 0.75f);
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(inScaled, 0.75f);
    EXPECT_FLOAT_EQ(inUnscaled, 0.75f);
}

TEST_F(SequenceTest, KillStopsEverythingOrRunsItToTheEnd) {
    float a = 0, b = 0;
    auto first = Logged("A", a, 1, 1.0f);
    auto second = Logged("B", b, 1, 1.0f);
    auto seq =
        Tweens::Sequence().Append(first).AppendCallback(Mark("c")).Append(second).OnComplete(Mark("end"));
    Tweens::Update(0.5f, 0.5f);
    // A plain kill takes the children along, including the second, which had not started, and
    // fires no completion callback.
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"A start"});
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    events.clear();
    a = b = 0;
    auto again = Tweens::Sequence()
                     .SetDelay(3)
                     .Append(Logged("A", a, 1, 1.0f))
                     .AppendCallback(Mark("c"))
                     .Append(Logged("B", b, 1, 1.0f))
                     .OnComplete(Mark("end"));
    // No update has run and the three-second delay is still ahead, yet completing plays the whole
    // timeline in order within this call.
    again.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A done", "c", "B start", "B done", "end"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, ADestroyedTargetRemovesOnlyItsTween) {
    auto button = std::make_unique<Object>();
    float a = 0, b = 0;
    auto doomed = Logged("A", a, 1, 1.0f).SetTarget(Ref<Object>(button.get()));
    Tweens::Sequence().Append(doomed).Append(Logged("B", b, 1, 1.0f)).OnComplete(Mark("end"));
    Tweens::Update(0.5f, 0.5f);
    button.reset();
    // The clock reaches 2.5 s. A is dropped without its completion event and stays at the 0.5 of
    // the first update, while B and the sequence finish normally.
    Tweens::Update(2.0f, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "B start", "B done", "end"}));
    EXPECT_LT(a, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, DelayAndRefusedChanges) {
    std::vector<std::string> warnings;
    int sink = Debug::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    float a = 0, b = 0;
    auto tween = Logged("A", a, 1, 1.0f);
    auto seq = Tweens::Sequence().SetDelay(1.0f).Append(tween);
    // A tween belongs to one sequence at most; this second Append is refused with the first of the
    // two warnings.
    Tweens::Sequence().Append(tween);  // already placed
    Tweens::Update(0.5f, 0.5f);
    EXPECT_TRUE(events.empty());
    Tweens::Update(1.0f, 1.0f);
    // 1.5 s have passed, less the delay of 1 s, so the linear tween is halfway.
    EXPECT_FLOAT_EQ(a, 0.5f);
    // A running sequence takes no new items, which gives the second warning.
    seq.Append(Logged("B", b, 1, 1.0f));  // started already
    Debug::RemoveSink(sink);
    EXPECT_EQ(warnings.size(), 2u);
    // A refused tween simply runs on its own.
    Tweens::Update(1.0f, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"A start", "A done", "B start", "B done"}));
    EXPECT_FALSE(seq.IsActive());
}
