/*
 * Tests the Animator as a state machine and as a writer of poses. The clips mostly hold one
 * channel at a fixed yaw, so the angle read back from the transform tells which state, or which
 * mix of states, was shown. A typical test sets parameters or asks for a state, steps the engine
 * so that the animation pass runs, then checks the state info and the yaw. The fixture's
 * controller leaves B as soon as Open is false and Speed is under 1, so tests that need B to last
 * set Open first.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {
// A clip that holds the object (channel `channel`) turned `yaw` degrees.
std::shared_ptr<const Motion> Hold(int channel, float yaw) {
    // The lambda copies channel and yaw, because the clip lives on after this call has returned.
    return std::make_shared<ProceduralClip>("Hold", 1.0f, true, [=](AnimationPose& pose, float) {
        pose.SetLocalRotation(channel, Quaternion::Euler(0, yaw, 0));
    });
}

class AnimatorTest : public AnimFixture {
  protected:
    // States "A" (yaw 0), "B" (yaw 90) and "C" (yaw -90) on the animator's own object.
    void SetUp() override {
        AnimFixture::SetUp();
        controller = std::make_shared<AnimatorController>("Test");
        controller->AddBool("Open");
        controller->AddFloat("Speed");
        controller->AddInt("Mode");
        controller->AddTrigger("Go");
        // The clips below address the object by this channel number, so the path has to be bound
        // before they are built. An empty path is the animator's own object.
        self = controller->BindPath("");
        auto& m = controller->layer(0);
        // B is named as a target before it is added, so the order of the states does not matter
        // here. The 0 is the fade time: the switch is complete within one step.
        m.AddState("A", Hold(self, 0)).AddTransition("B", 0).If("Go");
        m.AddState("B", Hold(self, 90)).AddTransition("A", 0).IfNot("Open").Less("Speed", 1);
        m.AddState("C", Hold(self, -90));
        go = GameObject::Create("Animated");
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
    }
    float Yaw() const { return YawOf(go->transform()->localRotation()); }

    std::shared_ptr<AnimatorController> controller;
    int self = 0;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndUnknownNamesAreLoggedOnce) {
    animator->SetBool("Open", true);
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Mode", 3);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Mode"), 3);
    animator->SetTrigger("Go");
    EXPECT_TRUE(animator->GetBool("Go"));
    animator->ResetTrigger("Go");
    EXPECT_FALSE(animator->GetBool("Go"));

    animator->SetBool("Missing", true);
    animator->SetBool("Missing", true);
    // An unknown name reads as false, and setting it twice gives one log line; the second unknown
    // name gets a line of its own.
    EXPECT_FALSE(animator->GetBool("Missing"));
    animator->SetFloat("Other", 1);
    EXPECT_EQ(log.Count("Parameter 'Missing' does not exist."), 1);
    EXPECT_EQ(log.Count("Parameter 'Other' does not exist."), 1);
    // The wrong kind of parameter is refused and leaves the value alone.
    animator->SetFloat("Open", 1);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(log.Count("Parameter 'Open' is not a float."), 1);

    // Without a controller nothing exists, and nothing breaks.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Go");
    EXPECT_FALSE(bare->GetBool("Go"));
    Step();
    EXPECT_TRUE(log.Contains("Parameter 'Go' does not exist."));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatFires) {
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
    animator->SetBool("Open", true);  // keeps B from leaving again
    animator->SetTrigger("Go");
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.B"));
    // Taking the transition clears the trigger, so one SetTrigger gives one switch.
    EXPECT_FALSE(animator->GetBool("Go"));
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);

    // Every condition must hold: closed but still fast stays in B.
    animator->SetBool("Open", false);
    animator->SetFloat("Speed", 3);
    Steps(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    animator->SetFloat("Speed", 0);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(AnimatorTest, CrossFadeBlendsOverFixedSecondsAndInterruptsFromWhatIsShown) {
    animator->SetBool("Open", true);  // B stays once reached
    Step();
    animator->CrossFadeInFixedTime("B", 0.25f);
    Step(0.125f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("B"));
    // Half of the 0.25 s fade has passed, so the yaw is halfway from 0 to 90. Until the fade ends,
    // A stays the current state and B the next.
    EXPECT_NEAR(Yaw(), 45.0f, 0.5f);
    // Interrupted halfway: the new fade starts from the half-turned pose, not from A or B.
    animator->CrossFadeInFixedTime("C", 0.25f);
    Step(0.0125f);
    // 0.0125 of 0.25 s is 5 percent: 42.75 - 4.5 = 38.25 degrees. A fade starting from A would
    // give -4.5, one from B 81.
    EXPECT_NEAR(Yaw(), 45.0f * 0.95f - 90.0f * 0.05f, 0.5f);
    Step(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("C"));
    EXPECT_NEAR(Yaw(), -90.0f, 1e-2f);

    // Play jumps at once; unknown states are logged once and change nothing.
    animator->Play("B");
    Step();
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);
    animator->CrossFadeInFixedTime("Nowhere", 0.25f);
    animator->CrossFadeInFixedTime("Nowhere", 0.25f);
    Step();
    EXPECT_EQ(log.Count("'Nowhere' could not be found"), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheTransformsAlone) {
    animator->SetBool("Open", true);
    animator->Play("B");
    Step();
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);
    animator->SetEnabled(false);
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    Steps(5);
    EXPECT_NEAR(Yaw(), 30.0f, 1e-3f);
    animator->SetEnabled(true);
    // Back at 90 and not at A's 0: disabling did not restart the state machine.
    Step();
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);
}

TEST_F(AnimatorTest, CulledAnimatorKeepsItsClockButWritesNoPoseUntilSeen) {
    // Being seen comes from the render pass, so this test needs a render system, a camera and a
    // box under the animated object. The answer reaches the animator one frame late.
    RenderSystem render;
    auto* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    CreatePrimitive(PrimitiveType::Box, "Body")->transform()->SetParent(go->transform(), false);
    animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    animator->SetBool("Open", true);
    animator->Play("B");
    Steps(2);  // the first frame has seen nothing yet
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);

    camera->SetEnabled(false);
    Step();  // still seen in the frame before
    animator->Play("C");
    Steps(3);
    EXPECT_NEAR(Yaw(), 90.0f, 1e-2f) << "nobody sees it: the pose stays";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("C")) << "the state machine still runs";

    camera->SetEnabled(true);
    // The first frame sees the box again, the second writes the pose of C, which was reached while
    // unseen.
    Steps(2);
    EXPECT_NEAR(Yaw(), -90.0f, 1e-2f);
}

TEST_F(AnimatorTest, ExitTimeAndTimeScaleDriveTheStateClock) {
    // The clip function gets time as a fraction of the length: 0.25 s into 0.5 s gives t = 0.5 and
    // 60 * 0.5 = 30 degrees.
    auto oneShot =
        std::make_shared<ProceduralClip>("Once", 0.5f, false, [this](AnimationPose& pose, float t) {
            pose.SetLocalRotation(self, Quaternion::Euler(0, 60 * t, 0));
        });
    controller->layer(0).AddState("Once", oneShot).AddTransition("C", 0);  // no condition: leaves when played
    animator->SetController(controller);
    animator->Play("Once");
    Step(0.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(Yaw(), 30.0f, 0.1f);
    animator->speed = 0.5f;
    // At half speed 0.25 s advances the clip by 0.125 s, a quarter of its length: 0.5 + 0.25 =
    // 0.75.
    Step(0.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
    animator->speed = 1;
    // This passes the end (0.75 + 0.5 = 1.25), which is what lets a transition without conditions
    // fire.
    Step(0.25f);
    Step(0.01f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("C"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
}

TEST_F(AnimatorTest, BlendTreeAndLayersMixTheirMotions) {
    auto tree = std::make_shared<BlendTree1D>("Speed");
    tree->Add(0, Hold(self, 0)).Add(2, Hold(self, 80));
    auto blended = std::make_shared<AnimatorController>("Blend");
    blended->AddFloat("Speed");
    // The clips use the channel number from the fixture's controller. It fits here because the
    // empty path is the first one bound in both.
    blended->BindPath("");
    blended->layer(0).AddState("Move", tree);
    AnimatorStateMachine& top = blended->AddLayer("Top", 0.5f);
    top.AddState("Turn", Hold(self, -80));
    animator->SetController(blended);

    animator->SetLayerWeight(1, 0);
    // Yaw runs linearly between the thresholds 0 and 2, so 1.5 gives 80 * 0.75 = 60, and speeds
    // outside them are held at the nearer end.
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {1, 40}, {1.5f, 60}, {2, 80}, {9, 80}};
    for (auto [speed, yaw] : cases) {
        animator->SetFloat("Speed", speed);
        Step();
        EXPECT_NEAR(Yaw(), yaw, 0.1f) << "speed " << speed;
    }
    // The top layer overrides what it animates by its weight.
    animator->SetLayerWeight(1, 0.5f);
    animator->SetFloat("Speed", 2);
    Step();
    // Half of the base layer's 80 and half of the top layer's -80 cancel to 0.
    EXPECT_NEAR(Yaw(), 0.0f, 0.1f);
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnObjects) {
    GameObject* tmpl = GameObject::CreateTemplate("Door");
    GameObject* hinge = GameObject::Create("Hinge", tmpl->transform());
    auto gate = std::make_shared<AnimatorController>("Gate");
    gate->AddBool("GateOpen");
    const int hingeChannel = gate->BindPath("Hinge");
    gate->BindPath("Missing/Part");
    auto& m = gate->layer(0);
    m.AddState("Closed", Hold(hingeChannel, 0)).AddTransition("Open", 0).If("GateOpen");
    m.AddState("Open", Hold(hingeChannel, 90)).AddTransition("Closed", 0).IfNot("GateOpen");
    tmpl->AddComponent<Animator>()->SetController(gate);

    GameObject* a = Instantiate(tmpl);
    GameObject* b = Instantiate(tmpl);
    a->GetComponent<Animator>()->SetBool("GateOpen", true);
    Step();
    Step();
    // Each copy finds the path under its own root and keeps its own parameters, so opening a moves
    // neither b's hinge nor the template's.
    EXPECT_NEAR(YawOf(a->transform()->Find("Hinge")->localRotation()), 90.0f, 1e-2f);
    EXPECT_NEAR(YawOf(b->transform()->Find("Hinge")->localRotation()), 0.0f, 1e-2f);
    EXPECT_NEAR(YawOf(hinge->transform()->localRotation()), 0.0f, 1e-6f);
    EXPECT_TRUE(log.Contains("no object at 'Missing/Part'"));
}

TEST(AnimationSystemMissing, IsReportedOnce) {
    // A plain Engine is used because AnimFixture would create the system. Two animators still give
    // one message.
    Engine engine;
    LogCapture log;
    GameObject::Create("A")->AddComponent<Animator>();
    GameObject::Create("B")->AddComponent<Animator>();
    EXPECT_EQ(log.Count("No AnimationSystem is running"), 1);
}
