/*
 * Pins down the order in which components get their callbacks, from scene load through frames to
 * destruction. Recorder components write each call into one shared journal, and the tests compare
 * it with the exact lines expected. Most tests clear the journal after their setup, so that only
 * the calls of the step in question remain. JournalOf narrows it to one component by the prefix of
 * its label.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

using Lines = std::vector<std::string>;

class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal is a static shared by the whole process, so lines from an earlier test would
        // otherwise show up here.
        Journal().clear();
    }
};

// Scene-built objects: every Awake/OnEnable pair, object by object, before any Start.
TEST_F(Lifecycle, SceneLoadRunsAwakeAndEnableBeforeAnyStart) {
    SceneManager::Register("T", 0, [] {
        auto* a = GameObject::Create("A");
        AddRecorder(a, "a");
        auto* b = GameObject::Create("B", a->transform());
        AddRecorder(b, "b");
        // Components added during the build must not wake early.
        EXPECT_TRUE(Journal().empty());
    });
    ASSERT_TRUE(engine->LoadFirstScene("T"));
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Journal().clear();
    // 0.02 s is just long enough for one physics step, so FixedUpdate shows up exactly once. Each
    // phase runs through all the objects before the next phase begins.
    Step(0.02f);
    EXPECT_EQ(Journal(), (Lines{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                "a.LateUpdate", "b.LateUpdate"}));
}

// One row of the activation table: the state to build, then the lines expected at scene load and
// in the first frame.
struct ActivationCase {
    const char* name;
    bool parentActive;
    bool selfActive;
    bool componentEnabled;
    Lines atCreation;
    Lines firstFrame;
};

class ActivationTable : public Lifecycle, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTable, CallbacksMatchTheState) {
    const auto& c = GetParam();
    // The state is set inside the scene build, where nothing has woken yet, so a component can be
    // disabled before its Awake.
    SceneManager::Register("Table", 0, [&c] {
        auto* parent = GameObject::Create("P");
        parent->SetActive(c.parentActive);
        auto* go = GameObject::Create("C", parent->transform());
        go->SetActive(c.selfActive);
        AddRecorder(go, "c", c.componentEnabled);
    });
    ASSERT_TRUE(engine->LoadFirstScene("Table"));
    EXPECT_EQ(JournalOf("c."), c.atCreation);
    Journal().clear();
    Step(1.0f / 60);
    EXPECT_EQ(JournalOf("c."), c.firstFrame);
}

// A disabled component still gets Awake and nothing more, while an inactive object, or one under
// an inactive parent, gets no callback at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationTable,
    ::testing::Values(
        ActivationCase{"active", true, true, true, {"c.Awake", "c.OnEnable"}, {"c.Start", "c.Update", "c.LateUpdate"}},
        ActivationCase{"disabledComponent", true, true, false, {"c.Awake"}, {}},
        ActivationCase{"inactiveSelf", true, false, true, {}, {}},
        ActivationCase{"inactiveParent", false, true, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAfterParentAndReactivationDoesNotAwakeAgain) {
    auto* p = GameObject::Create("P");
    AddRecorder(p, "p");
    auto* c = GameObject::Create("C", p->transform());
    AddRecorder(c, "c");
    auto* off = GameObject::Create("Off", p->transform());
    off->SetActive(false);
    // Added while its object is inactive so that it is disabled before it wakes. It must then stay
    // silent when the parent is switched off and on.
    AddRecorder(off, "off", false);
    off->SetActive(true);
    Step();
    Journal().clear();
    p->SetActive(false);
    EXPECT_EQ(Journal(), (Lines{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(c->activeInHierarchy());
    // Only the effective state follows the parent; the child's own flag stays set, which is why it
    // comes back with the parent.
    EXPECT_TRUE(c->activeSelf());
    Journal().clear();
    p->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(Lifecycle, ComponentEnabledMidFrameStartsBeforeItsFirstUpdate) {
    auto* go = GameObject::Create("G");
    go->SetActive(false);
    auto* r = AddRecorder(go, "r", false);
    go->SetActive(true);
    Step();
    // The prefix "r.S" can match only r.Start: the component has woken, but it has not started
    // while disabled.
    EXPECT_TRUE(JournalOf("r.S").empty());
    Journal().clear();
    r->SetEnabled(true);
    // OnEnable comes at once from SetEnabled, whereas Start waits for the next frame.
    EXPECT_EQ(Journal(), (Lines{"r.OnEnable"}));
    Step(0.001f);  // no physics step this frame
    EXPECT_EQ(JournalOf("r."), (Lines{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// An object made during Update is awake at once but updates from the next frame.
class Spawner : public Behaviour {
    TT_COMPONENT(Spawner)
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        AddRecorder(GameObject::Create("Spawned"), "s");
    }
};

TEST_F(Lifecycle, ObjectCreatedMidFrameUpdatesNextFrame) {
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    Step(0.001f);
    EXPECT_EQ(JournalOf("s."), (Lines{"s.Awake", "s.OnEnable"}));
    Journal().clear();
    Step(0.001f);
    EXPECT_EQ(JournalOf("s."), (Lines{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndEmptiesHandles) {
    auto* go = GameObject::Create("G");
    AddRecorder(go, "g");
    auto* child = GameObject::Create("Child", go->transform());
    AddRecorder(child, "k");
    Ref<GameObject> handle(go);
    Ref<GameObject> childHandle(child);
    Step();
    Journal().clear();
    Destroy(go);
    EXPECT_TRUE(handle);  // still there until the frame ends
    Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    // The object still runs through its last frame, so the prefix "g.On" leaves out the Update
    // lines written there.
    EXPECT_EQ(JournalOf("g.On"), (Lines{"g.OnDisable", "g.OnDestroy"}));
    // The child was never destroyed by name; it goes with its parent and gets the same two calls.
    EXPECT_EQ(JournalOf("k.On"), (Lines{"k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("G"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> handle(GameObject::Create("G"));
    Destroy(handle.Get(), 0.5f);
    // 0.4 s is short of the 0.5 s delay, and the further 0.2 s brings the total to 0.6 s.
    Simulate(0.4f);
    EXPECT_TRUE(handle);
    Simulate(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, OnDestroyOnlyForCreatedComponents) {
    auto* go = GameObject::Create("G");
    // Switched off before the component is added, so Awake never runs and OnDestroy has nothing to
    // answer.
    go->SetActive(false);
    AddRecorder(go, "never");
    Destroy(go);
    Step();
    EXPECT_TRUE(JournalOf("never.").empty());
}

TEST_F(Lifecycle, FindSkipsInactiveAndTemplates) {
    GameObject::Create("Visible");
    GameObject::Create("Hidden")->SetActive(false);
    GameObject::CreateTemplate("Blueprint");
    EXPECT_NE(GameObject::Find("Visible"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Blueprint"), nullptr);
    EXPECT_NE(FindObjectOfType<Transform>(), nullptr);
}
