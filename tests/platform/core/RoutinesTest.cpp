/*
 * Checks when coroutines and delayed calls resume, and what stops them. Waiter offers one routine
 * for each kind of wait and counts its resumptions, so a test starts a routine, runs frames and
 * reads the counter. Scaled waits follow Time::timeScale and real-time waits do not. Deactivating
 * or destroying the owner ends its routines, while disabling the component leaves them running.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
class Waiter : public Behaviour {
    TT_COMPONENT(Waiter)
    int gameTicks = 0, realTicks = 0, frames = 0, fixedSteps = 0;
    bool conditionMet = false, flag = false, childDone = false, afterChild = false;

    Routine GameTime() {
        for (;;) {
            co_await WaitForSeconds{1};
            ++gameTicks;
        }
    }
    Routine RealTime() {
        for (;;) {
            co_await WaitForSecondsRealtime{1};
            ++realTicks;
        }
    }
    Routine Frames() {
        for (;;) {
            co_await NextFrame{};
            ++frames;
        }
    }
    Routine Condition() {
        co_await WaitUntil{[this] { return flag; }};
        conditionMet = true;
    }
    Routine Fixed() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++fixedSteps;
        }
    }
    Routine Child() {
        co_await WaitForSeconds{0.5f};
        childDone = true;
    }
    Routine Parent() {
        // Awaiting another routine runs it to its end first, so afterChild can never be set before
        // childDone.
        co_await Child();
        afterChild = true;
    }
};

// Starts its waits from inside Update, where the frame's routine pass is still to come.
class StartsInUpdate : public Behaviour {
    TT_COMPONENT(StartsInUpdate)
    int startedAt = -1, afterFrame = -1, afterCondition = -1, afterZeroSeconds = -1;

    void Update() override {
        // Starts the three waits once only; later frames would overwrite startedAt and spoil the
        // comparison.
        if (startedAt >= 0) return;
        startedAt = Time::frameCount;
        StartCoroutine(Wait(NextFrame{}, afterFrame));
        StartCoroutine(Wait(WaitUntil{[] { return true; }}, afterCondition));
        StartCoroutine(Wait(WaitForSeconds{0}, afterZeroSeconds));
    }
    // The wait is taken by value so that it lives in the coroutine itself. resumedAt refers to a
    // member of the component and is written after Update has returned.
    template <class W>
    Routine Wait(W wait, int& resumedAt) {
        co_await wait;
        resumedAt = Time::frameCount;
    }
};
}  // namespace

class Routines : public EngineFixture {
protected:
    Waiter* MakeWaiter() { return GameObject::Create("W")->AddComponent<Waiter>(); }
};

TEST_F(Routines, TimeScaleZeroStopsGameTimeButNotRealTime) {
    auto* w = MakeWaiter();
    w->StartCoroutine(w->GameTime());
    w->StartCoroutine(w->RealTime());
    w->StartCoroutine(w->Fixed());
    Simulate(1.05f);
    EXPECT_EQ(w->gameTicks, 1);
    EXPECT_EQ(w->realTicks, 1);
    int steps = w->fixedSteps;
    EXPECT_EQ(steps, 52);  // 63 frames of 1/60 s at 0.02 s a step
    Time::timeScale = 0;
    Simulate(2.0f);
    EXPECT_EQ(w->gameTicks, 1);
    // Real time has reached 3.05 s, so two more whole seconds have passed while game time stood
    // still.
    EXPECT_EQ(w->realTicks, 3);
    EXPECT_EQ(w->fixedSteps, steps);
    Time::timeScale = 1;
    // Game time goes on from 1.05 s to 2.05 s, which brings the second tick.
    Simulate(1.0f);
    EXPECT_EQ(w->gameTicks, 2);
}

TEST_F(Routines, GameSecondsResumeOnTheFirstFrameAtOrPastTheWait) {
    auto* w = MakeWaiter();
    w->StartCoroutine(w->GameTime());
    // At 1/60 s a frame, 59 frames fall just short of the one second and the 60th reaches it.
    Steps(59);
    EXPECT_EQ(w->gameTicks, 0);
    Step();
    EXPECT_EQ(w->gameTicks, 1);
}

TEST_F(Routines, NextFrameAndConditionWaitAtLeastOneFrame) {
    auto* w = MakeWaiter();
    // The condition holds before the routine starts, and still it may not go on until a frame has
    // run.
    w->flag = true;
    w->StartCoroutine(w->Frames());
    w->StartCoroutine(w->Condition());
    EXPECT_EQ(w->frames, 0);
    EXPECT_FALSE(w->conditionMet);
    Step();
    EXPECT_EQ(w->frames, 1);
    EXPECT_TRUE(w->conditionMet);
}

TEST_F(Routines, AWaitStartedInUpdateResumesInTheNextFrame) {
    auto* s = GameObject::Create("S")->AddComponent<StartsInUpdate>();
    Steps(3);
    ASSERT_GE(s->startedAt, 0);
    EXPECT_EQ(s->afterFrame, s->startedAt + 1);
    EXPECT_EQ(s->afterCondition, s->startedAt + 1);
    EXPECT_EQ(s->afterZeroSeconds, s->startedAt + 1);
}

TEST_F(Routines, DeactivationStopsRoutinesButDisablingDoesNot) {
    auto* w = MakeWaiter();
    w->StartCoroutine(w->Frames());
    w->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(w->frames, 3);
    w->gameObject()->SetActive(false);
    // Coming back does not revive the routine: the count stays at 3 through three more frames.
    w->gameObject()->SetActive(true);
    Steps(3);
    EXPECT_EQ(w->frames, 3);
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndRefuses) {
    auto* w = MakeWaiter();
    w->gameObject()->SetActive(false);
    // The returned handle tests false, so a caller can tell that nothing was started.
    EXPECT_FALSE(w->StartCoroutine(w->Frames()));
    EXPECT_TRUE(log.Contains("is inactive"));
}

TEST_F(Routines, StopCoroutineAndNestedRoutines) {
    auto* w = MakeWaiter();
    auto h = w->StartCoroutine(w->Frames());
    Steps(2);
    w->StopCoroutine(h);
    Steps(2);
    EXPECT_EQ(w->frames, 2);

    w->StartCoroutine(w->Parent());
    // 0.45 s is short of the child's 0.5 s wait; the next 0.1 s passes it, and the parent finishes
    // within that same stretch.
    Simulate(0.45f);
    EXPECT_FALSE(w->childDone);
    Simulate(0.1f);
    EXPECT_TRUE(w->childDone);
    EXPECT_TRUE(w->afterChild);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    auto* w = MakeWaiter();
    w->StartCoroutine(w->Frames());
    Destroy(w->gameObject());
    Steps(3);  // must not touch the freed behaviour
    SUCCEED();
}

class Invoker : public Behaviour {
    TT_COMPONENT(Invoker)
    int calls = 0;
};

TEST_F(Routines, DelayedCallsUseScaledTimeSurviveDisablingAndCancel) {
    auto* inv = GameObject::Create("I")->AddComponent<Invoker>();
    inv->Invoke("Bump", 0.5f, [inv] { inv->calls++; });
    inv->SetEnabled(false);
    EXPECT_TRUE(inv->IsInvoking("Bump"));
    Time::timeScale = 0;
    // A whole second passes with game time stopped, twice the delay, and the call must still be
    // waiting.
    Simulate(1);
    EXPECT_EQ(inv->calls, 0);
    Time::timeScale = 1;
    Simulate(0.55f);
    EXPECT_EQ(inv->calls, 1);
    EXPECT_FALSE(inv->IsInvoking("Bump"));

    inv->InvokeRepeating("Tick", 0.1f, 0.1f, [inv] { inv->calls++; });
    Simulate(0.35f);
    // Calls at 0.1, 0.2 and 0.3 s add three to the one already counted.
    EXPECT_EQ(inv->calls, 4);
    inv->CancelInvoke("Tick");
    Simulate(0.5f);
    EXPECT_EQ(inv->calls, 4);
}

TEST_F(Routines, DelayedCallsEndWithTheirObject) {
    int calls = 0;
    auto* inv = GameObject::Create("I")->AddComponent<Invoker>();
    inv->Invoke("Later", 0.2f, [&calls] { calls++; });
    Destroy(inv->gameObject());
    // The object goes at the end of the first frame, long before the 0.2 s are up, and takes the
    // call with it.
    Simulate(0.5f);
    EXPECT_EQ(calls, 0);
}
