/*
 * Exercises the easing curves and single tweens: start, stepping, completion, delay, loops, pause
 * and kill. A tween reads its start through a getter, writes through a setter and advances only
 * when Tweens::Update is called, with scaled and then unscaled seconds. The returned handle
 * configures the tween and remains usable after the tween has ended, when its calls do nothing.
 * Tweens are kept in static state shared by the tests, so the fixture clears them on both sides;
 * the getters and setters mostly capture test locals by reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

namespace {
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Tweens::KillAll(); }
    // What is left still refers to locals of the finished test and must not be stepped again.
    void TearDown() override { Tweens::KillAll(); }
};

// Frames of `dt` scaled seconds (unscaled time runs at the same rate).
void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Tweens::Update(dt, dt);
}
}  // namespace

TEST(Ease, EndPointsAndMiddles) {
    const Ease all[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InBack,  Ease::OutBack,   Ease::InOutBack};
    for (Ease e : all) {
        // Exact comparison is intended: the curves meet 0 and 1 without rounding error, and time
        // outside 0 to 1 is clamped. Only the values in between may leave that range, as the Back
        // curves do.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << static_cast<int>(e);
    }
    // With the usual overshoot constant 1.70158, InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25
    // = -0.0876975. OutBack is its mirror image, 1 + 0.0876975.
    const std::pair<Ease, float> middles[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f}, {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
    };
    for (const auto& [e, value] : middles)
        EXPECT_NEAR(Evaluate(e, 0.5f), value, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Evaluate(Ease::InOutBack, 0.9f), 1.0f);
}

TEST_F(TweenTest, EveryValueKindReachesItsEndExactly) {
    float f = 2.0f;
    int i = 0;
    Vector2 v2(1, 1);
    Vector3 v3(0, 0, 0);
    Color c(0, 0, 0, 1);
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 0.3f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(3, -1), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(0.1f, 0.2f, 0.7f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0.25f, 0), 1.0f)
        .SetEase(Ease::Linear);
    EXPECT_EQ(Tweens::ActiveCount(), 5);

    Frames(1, 0.25f);
    // A quarter of the way from 2 to 0.3 is 2 - 0.425.
    EXPECT_NEAR(f, 1.575f, 1e-5f);
    EXPECT_EQ(i, 3);  // 2.5 rounds away from zero
    EXPECT_TRUE(Vector2::Approximately(v2, Vector2(1.5f, 0.5f)));
    EXPECT_TRUE(Vector3::Approximately(v3, Vector3(0.025f, 0.05f, 0.175f)));
    EXPECT_NEAR(c.g, 0.125f, 1e-6f);
    EXPECT_NEAR(c.a, 0.75f, 1e-6f);
    Frames(1, 0.25f);
    EXPECT_EQ(i, 5);
    Frames(1, 0.25f);
    EXPECT_EQ(i, 8);  // 7.5

    Frames(1, 0.3f);  // overshoots the duration: the end is written exactly
    // Compared without tolerance, because start plus difference in float arithmetic could miss 0.3
    // by a rounding step; the end value itself has to be written.
    EXPECT_EQ(f, 0.3f);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v2, Vector2(3, -1));
    EXPECT_EQ(v3, Vector3(0.1f, 0.2f, 0.7f));
    EXPECT_TRUE(c.r == 1 && c.g == 0.5f && c.b == 0.25f && c.a == 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndBackOvershoots) {
    float a = 0, b = 0;
    Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f);
    Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f).SetEase(Ease::OutBack);
    // At half time OutQuad gives 0.75, while OutBack is already past its end at about 1.088.
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_GT(b, 1.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    float x = 0;
    int updates = 0;
    auto tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetDelay(1.0f)
                     .OnUpdate([&] { ++updates; });
    Frames(1, 0.5f);
    // The update callback stays silent for as long as the delay runs.
    EXPECT_EQ(updates, 0);
    x = 4;            // changed by someone else during the delay
    Frames(1, 1.0f);  // 0.5 s past the delay
    // 1.5 s less the delay leaves half the duration, so x is 4 + (10 - 4) * 0.5 = 7. A start read
    // at creation would have been 0 and given 5.
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    bool scaledCall = false, unscaledCall = false;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetUpdate(true);
    Tweens::DelayedCall(0.5f, [&] { scaledCall = true; });
    Tweens::DelayedCall(
        0.5f, [&] { unscaledCall = true; }, true);

    // Four steps add up to one unscaled second while scaled time stands still, as with a time
    // scale of 0.
    for (int k = 0; k < 4; ++k) Tweens::Update(0.0f, 0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(unscaledCall);

    // The scaled tween and call have lost nothing to the pause: both count their first half second
    // here.
    Tweens::Update(0.5f, 0.5f);
    EXPECT_TRUE(scaledCall);
    EXPECT_FLOAT_EQ(scaled, 0.75f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    float a = 0, b = 0, c = 5;
    int completes = 0;
    auto ta =
        Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    auto tb =
        Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    auto tc =
        Tweens::To([&] { return c; }, [&](float v) { c = v; }, 9.0f, 1.0f).OnComplete([&] { ++completes; });
    Frames(1, 0.5f);
    float aHalf = a;

    ta.Kill();
    EXPECT_FALSE(ta.IsActive());
    // Completing writes the end value and runs the completion callback within the call.
    tb.Kill(true);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 1);
    Frames(1, 1.0f);
    EXPECT_EQ(a, aHalf);
    // One completion came from killing b, the other from c reaching its end; a was killed without
    // one.
    EXPECT_EQ(completes, 2);  // only c finished on its own

    // Completing a tween that never started reads its start and writes its end.
    c = 0;
    auto td = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 3.0f, 1.0f).SetDelay(5);
    // The five-second delay does not hold this back. No completion callback is attached, so the
    // count stays at 2.
    td.Kill(true);
    EXPECT_EQ(c, 3.0f);
    tc.Kill(true);  // handle of a finished tween: nothing happens
    // The handle's tween is gone, so the whole chain has no effect, and chaining on it is still
    // allowed.
    ta.SetEase(Ease::InBack).SetDelay(1).Kill();
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
    auto doomed = std::make_unique<Object>();
    auto other = std::make_unique<Object>();
    float x = 0, y = 0, z = 0;
    bool completed = false;
    auto onDoomed = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                        .SetTarget(Ref<Object>(doomed.get()))
                        .OnComplete([&] { completed = true; });
    auto onOther = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f)
                       .SetTarget(Ref<Object>(other.get()));
    Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 1.0f).SetTarget(Ref<Object>(other.get()));
    Frames(1, 0.25f);
    float before = x;

    doomed.reset();
    // Destroying the object does not touch the tween; its next step finds the target gone and ends
    // it without writing a value or calling OnComplete.
    EXPECT_TRUE(onDoomed.IsActive());  // noticed at its next update
    Frames(1, 0.25f);
    EXPECT_FALSE(onDoomed.IsActive());
    EXPECT_EQ(x, before);
    EXPECT_FALSE(completed);
    EXPECT_GT(y, 0.0f);

    // Killing by target reaches both tweens tied to `other`, including the one whose handle was
    // not kept.
    Tweens::Kill(Ref<Object>(other.get()), true);
    EXPECT_FALSE(onOther.IsActive());
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    float x = 0, y = 0;
    int xUpdates = 0;
    TweenHandle self;
    // `self` is captured by reference because it is assigned only after To returns; by the time
    // the callback runs it holds this tween's handle, so the tween kills itself in the middle of
    // its own step.
    self = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnUpdate([&] {
        ++xUpdates;
        self.Kill();
    });
    TweenHandle chained;
    // Due at 0.1 s, so it fires within the first 0.25 s frame and adds two entries while the
    // update is still going through the list.
    Tweens::DelayedCall(0.1f, [&] {
        chained = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
        Tweens::DelayedCall(0.0f, [] { Tweens::KillAll(); });
    });

    Frames(1, 0.25f);
    EXPECT_EQ(xUpdates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(y, 0.0f);  // made during this update: starts on the next
    Frames(1, 0.25f);    // the zero-second call kills everything, the chained tween included
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(1, 0.25f);
    EXPECT_EQ(xUpdates, 1);
}

TEST_F(TweenTest, LaterTweensWinOnTheSameValue) {
    float x = 0;
    auto set = [&](float v) { x = v; };
    auto get = [&] { return x; };
    auto filler = Tweens::To(get, set, -5.0f, 1.0f);
    Tweens::To(get, set, 100.0f, 1.0f).SetEase(Ease::Linear);
    // Stepping in slot order would run the newest tween first, from 0 to 0, and leave x at 50.
    filler.Kill();  // its slot is reused below, but the newer tween must still step last
    Tweens::To(get, set, 0.0f, 1.0f).SetEase(Ease::Linear);
    // The tween to 100 writes 50; the newer one then starts from 50 and is halfway to 0, which
    // makes 25.
    Frames(1, 0.5f);
    // The second tween started from the value the first had just written.
    EXPECT_FLOAT_EQ(x, 25.0f);
}

TEST_F(TweenTest, LoopsAndZeroDurations) {
    float x = 0, y = 0, z = 0;
    int completes = 0;
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnComplete([&] { ++completes; });
    auto endless =
        Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Tweens::To([&] { return z; }, [&](float v) { z = v; }, 4.0f, 0.0f).OnComplete([&] { ++completes; });

    // 1.5 s puts x in the middle of its second round, which began again from 0. The tween of zero
    // duration is finished in this first update and accounts for the one completion.
    Frames(1, 1.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(z, 4.0f);
    EXPECT_EQ(completes, 1);
    Frames(1, 0.5f);
    EXPECT_EQ(x, 1.0f);
    // Two loops give one OnComplete, after the last round.
    EXPECT_EQ(completes, 2);

    Frames(40, 0.25f);
    EXPECT_TRUE(endless.IsActive());
    // A loop count of -1 never ends by itself, so completing it means writing the end value of the
    // round.
    endless.Kill(true);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenTest, PauseAndMissingSetter) {
    float x = 0;
    auto tween = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // Time spent paused is not counted, so after Play the next half second gives 0.75 and not the
    // end value.
    Frames(1, 0.5f);
    EXPECT_EQ(x, 0.0f);
    tween.Play();
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f);

    std::vector<std::string> errors;
    int sink = Debug::AddSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    // A lambda always has a body, so the missing setter is passed as an empty std::function. To
    // logs one error and returns a handle that is not active.
    auto broken =
        Tweens::To(std::function<float()>([] { return 0.0f; }), std::function<void(float)>(), 1.0f, 1.0f);
    Debug::RemoveSink(sink);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(errors.size(), 1u);
}
