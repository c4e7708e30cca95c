/*
 * Exercises the two-bone IK, multi-aim, twist chain and multi-parent constraints by posing bones,
 * stepping the engine and reading the transforms back. The fixture builds a character carrying a
 * RigBuilder, with a child rig object that receives the constraints; bones and targets hang under
 * the character. Changes to targets or constraint fields show up in the next Step, so checks come
 * after one. Constraints write over the bones, so later phases of a test first get the rest pose
 * back by switching the RigBuilder off and on or by dropping a weight to zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AnimTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/RigBuilder.h"
#include "platform/anim/TwistChainConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/core/GameObject.h"

namespace {
// EXPECT_TRUE does not end the test, and a failure is reported at this helper's line instead of
// the caller's, hence both vectors in the message.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance))
        << "got " << actual.ToString() << ", expected " << expected.ToString();
}

// How far p lies from the line through a along dir (unit).
float OffLine(const Vector3& p, const Vector3& a, const Vector3& dir) {
    // Projection removes the part of p - a that runs along dir, leaving the perpendicular
    // distance: with a at the origin and dir (1, 0, 0), p = (5, 3, 4) gives 5.
    return Vector3::ProjectOnPlane(p - a, dir).magnitude();
}

class RigTest : public AnimFixture {
  protected:
    void SetUp() override {
        AnimFixture::SetUp();
        character = GameObject::Create("Character");
        rig = character->AddComponent<RigBuilder>();
        rigObject = GameObject::Create("Rig", character->transform());
    }
    // A null parent means a direct child of the character, not a scene root. The character stays
    // at the origin, so for such nodes the local position equals the world position that the tests
    // compare.
    Transform* Node(const char* name, Transform* parent, Vector3 local) {
        Transform* t = GameObject::Create(name, parent ? parent : character->transform())->transform();
        t->SetLocalPosition(local);
        return t;
    }
    // A leg: root at (0, 2, 0), two 1 m bones hanging down.
    void MakeLeg() {
        // At rest the foot ends at y = 2 - 1 - 1 = 0, exactly on the target, so a test has to move
        // the target before the solver has anything to do.
        root = Node("Thigh", nullptr, {0, 2, 0});
        mid = Node("Shin", root, {0, -1, 0});
        tip = Node("Foot", mid, {0, -1, 0});
        target = Node("Target", nullptr, {0, 0, 0});
        hint = Node("Hint", nullptr, {0, 1, 2});
        ik = rigObject->AddComponent<TwoBoneIKConstraint>();
        ik->root = root;
        ik->mid = mid;
        ik->tip = tip;
        ik->target = target;
        ik->hint = hint;
    }

    GameObject* character = nullptr;
    GameObject* rigObject = nullptr;
    RigBuilder* rig = nullptr;
    // These and ik stay null until MakeLeg runs; tests that skip it declare their own bones.
    Transform *root = nullptr, *mid = nullptr, *tip = nullptr, *target = nullptr, *hint = nullptr;
    TwoBoneIKConstraint* ik = nullptr;
};

// Records where a transform stands when LateUpdate runs, which tells a pose already solved by then
// from one that is only right at the end of the frame.
class LateProbe : public Behaviour {
    TT_COMPONENT(LateProbe)
  public:
    // Must be set before the next Step, because LateUpdate dereferences it without a null check.
    Transform* watched = nullptr;
    Vector3 seen;
    void LateUpdate() override { seen = watched->position(); }
};
}  // namespace

TEST_F(RigTest, TwoBoneIKReachesBendingTowardsTheHint) {
    MakeLeg();
    struct Case {
        Vector3 target;
        Vector3 hint;
    };
    // The first two cases share a target and mirror the hint in z, so the same reach has to bend
    // the knee to opposite sides. The targets lie within the leg's 2 m: the first is sqrt(1.5),
    // about 1.22 m, from the thigh and the last about 0.36 m.
    const Case cases[] = {
        {{0.5f, 1.0f, 0.5f}, {0, 1, 2}},
        {{0.5f, 1.0f, 0.5f}, {0, 1, -2}},
        {{-0.3f, 0.4f, 0.2f}, {2, 1, 0}},
        {{0, 1.8f, 0.3f}, {0, 1, 2}},  // nearly folded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.ToString() + " hint " + c.hint.ToString());
        target->SetPosition(c.target);
        target->SetRotation(Quaternion::Euler(10, 20, 30));
        hint->SetPosition(c.hint);
        Step();
        ExpectNear(tip->position(), c.target, 1e-3f);
        // The solver may turn the bones but not stretch them to make the foot arrive.
        EXPECT_NEAR(Vector3::Distance(root->position(), mid->position()), 1.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(mid->position(), tip->position()), 1.0f, 1e-4f);
        // Reaching the target still leaves the knee free to swing around the thigh-to-target line.
        // Removing the part along that line from both the knee and the hint offsets leaves the two
        // directions that must agree.
        const Vector3 axis = (c.target - root->position()).normalized();
        const Vector3 bend = Vector3::ProjectOnPlane(mid->position() - root->position(), axis);
        const Vector3 towards = Vector3::ProjectOnPlane(c.hint - root->position(), axis);
        // A dot product above 0.99 allows about 8 degrees between the two.
        EXPECT_GT(Vector3::Dot(bend.normalized(), towards.normalized()), 0.99f);
        EXPECT_TRUE(Quaternion::Approximately(tip->rotation(), target->rotation(), 0.05f));
    }

    // Out of reach: straight, pointing at the target.
    target->SetPosition({3, 2, 1});
    Step();
    const Vector3 dir = (target->position() - root->position()).normalized();
    // The target is sqrt(10), about 3.16 m, away, so the foot must stop after the 2 m that the leg
    // can span.
    ExpectNear(tip->position(), root->position() + dir * 2.0f, 1e-3f);
    EXPECT_LT(OffLine(mid->position(), root->position(), dir), 0.01f);
}

TEST_F(RigTest, MultiAimTurnsTheAimAxisWithinItsLimit) {
    Transform* head = Node("Head", nullptr, {0, 1.7f, 0});
    Transform* look = Node("LookAt", nullptr, {3, 2.7f, 3});
    auto* aim = rigObject->AddComponent<MultiAimConstraint>();
    aim->constrainedObject = head;
    aim->sourceObjects.push_back({look, 1});
    aim->worldUpType = AimWorldUp::SceneUp;
    Step();
    // Before normalizing this is (3, 1, 3), so the head needs both yaw and pitch to face it.
    const Vector3 wanted = (look->position() - head->position()).normalized();
    EXPECT_LT(Vector3::Angle(head->forward(), wanted), 0.1f);
    // With a scene up the head does not roll: its right stays level.
    EXPECT_NEAR(head->right().y, 0.0f, 1e-3f);

    aim->aimAxis = Vector3::up();  // any axis can be the one that aims
    // The up axis moves along with the aim axis: left at up it would coincide with the new aim
    // axis and say nothing about roll.
    aim->upAxis = Vector3::back();
    Step();
    EXPECT_LT(Vector3::Angle(head->up(), wanted), 0.1f);

    aim->aimAxis = Vector3::forward();
    aim->upAxis = Vector3::up();
    aim->maxAngle = 30;
    look->SetPosition({0, 1.7f, -5});  // straight behind
    rig->SetEnabled(false);            // hand the head back to its rest pose first
    rig->SetEnabled(true);
    Step();
    // The target asks for 180 degrees, so the limit decides. Only the angle is checked, since
    // turning left or right is equally valid.
    EXPECT_NEAR(Vector3::Angle(head->forward(), Vector3::forward()), 30.0f, 0.1f);
}

TEST_F(RigTest, TwistChainSpreadsTheTurnAlongTheChain) {
    Transform* b0 = Node("Spine0", nullptr, {0, 1, 0});
    Transform* b1 = Node("Spine1", b0, {0, 1, 0});
    Transform* b2 = Node("Spine2", b1, {0, 1, 0});
    Transform* b3 = Node("Spine3", b2, {0, 1, 0});
    Transform* rootTarget = Node("RootTarget", nullptr, {});
    Transform* tipTarget = Node("TipTarget", nullptr, {});
    // Only the tip target turns; the root target keeps yaw 0, which pins the two ends of the
    // chain.
    tipTarget->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* twist = rigObject->AddComponent<TwistChainConstraint>();
    twist->root = b0;
    twist->tip = b3;
    twist->rootTarget = rootTarget;
    twist->tipTarget = tipTarget;
    Step();
    const Transform* chain[] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i) {
        // Three links share the 90 degrees, giving yaws of 0, 30, 60 and 90.
        EXPECT_NEAR(YawOf(chain[i]->rotation()), 30.0f * i, 0.05f) << i;
        // The bones are stacked along y and turn about y, so the twist must not shift them. Both
        // targets sit at the origin, away from the bones, so this also shows that their positions
        // are not followed.
        ExpectNear(chain[i]->position(), {0, 1.0f + i, 0}, 1e-4f);
    }
    // The tip must hang below the root.
    twist->tip = rootTarget;
    Step();
    EXPECT_TRUE(log.Contains("the tip must be a descendant of the root"));
}

TEST_F(RigTest, MultiParentFollowsWeightedSourcesOnItsAxes) {
    Transform* hips = Node("Hips", nullptr, {0, 1, 0});
    Transform* a = Node("A", nullptr, {2, 1, 0});
    Transform* b = Node("B", nullptr, {4, 3, 0});
    a->SetRotation(Quaternion::Euler(0, 40, 0));
    b->SetRotation(Quaternion::Euler(0, 80, 0));
    auto* follow = rigObject->AddComponent<MultiParentConstraint>();
    follow->constrainedObject = hips;
    follow->sourceObjects = {{a, 1}, {b, 1}};
    Step();
    // Equal weights give the average: x = (2 + 4) / 2, y = (1 + 3) / 2, and below that a yaw of
    // (40 + 80) / 2 = 60.
    ExpectNear(hips->position(), {3, 2, 0}, 1e-4f);
    EXPECT_NEAR(YawOf(hips->rotation()), 60.0f, 0.05f);

    follow->constrainedPositionAxes.y = false;
    follow->sourceObjects = {{a, 1}};
    Step();
    ExpectNear(hips->position(), {2, 1, 0}, 1e-4f);  // y stays as animated

    // Kept offsets: the object rides along as if parented to the source.
    follow->constrainedPositionAxes.y = true;
    follow->maintainPositionOffset = follow->maintainRotationOffset = true;
    // The previous step left the hips at (2, 1, 0). Restoring the rest pose before the next Step
    // makes the kept offset run from the source to (0, 1, 0), that is (-2, 0, 0), and not zero.
    follow->ResetOffsets();
    rig->SetEnabled(false);
    rig->SetEnabled(true);
    Step();
    ExpectNear(hips->position(), {0, 1, 0}, 1e-4f);
    a->SetPosition({2, 2, 0});
    a->SetRotation(Quaternion::Euler(0, 130, 0));  // a quarter turn more
    Step();
    // The source turned from 40 to 130 degrees, so the offset (-2, 0, 0) swings by 90 to (0, 0, 2)
    // and the hips land at (2, 2, 2). Their yaw grows by the same 90 from a rest yaw of 0.
    ExpectNear(hips->position(), a->position() + Quaternion::Euler(0, 90, 0) * Vector3(-2, 0, 0), 1e-3f);
    EXPECT_NEAR(YawOf(hips->rotation()), 90.0f, 0.05f);
}

TEST_F(RigTest, WeightZeroChangesNothingAndPartialWeightsDoNotCreep) {
    MakeLeg();
    target->SetPosition({1, 1, 0.5f});
    Transform* head = Node("Head", nullptr, {0, 3, 0});
    Transform* look = Node("Look", nullptr, {5, 3, 0});
    auto* aim = rigObject->AddComponent<MultiAimConstraint>();
    aim->constrainedObject = head;
    aim->sourceObjects.push_back({look, 1});
    Transform* s0 = Node("S0", nullptr, {0, 4, 0});
    Transform* s1 = Node("S1", s0, {0, 1, 0});
    Transform* twistTip = Node("TwistTip", nullptr, {});
    twistTip->SetRotation(Quaternion::Euler(0, 90, 30));
    auto* twist = rigObject->AddComponent<TwistChainConstraint>();
    twist->root = s0;
    twist->tip = s1;
    twist->tipTarget = twistTip;
    Transform* hips = Node("Hips", nullptr, {0, 6, 0});
    auto* follow = rigObject->AddComponent<MultiParentConstraint>();
    follow->constrainedObject = hips;
    follow->sourceObjects.push_back({look, 1});

    // Holds the bones of all four constraints. A bone driven by a constraint added later belongs
    // here too, or a failure to restore it would go unnoticed.
    const std::vector<Transform*> driven = {root, mid, tip, head, s0, s1, hips};
    auto snapshot = [&] {
        std::vector<std::pair<Vector3, Quaternion>> s;
        // Local values keep a bone from counting as changed just because its parent moved.
        for (Transform* t : driven) s.push_back({t->localPosition(), t->localRotation()});
        return s;
    };
    const auto rest = snapshot();
    const std::vector<RigConstraint*> constraints = {ik, aim, twist, follow};
    for (RigConstraint* c : constraints) c->weight = 0;
    Steps(3);
    EXPECT_EQ(snapshot(), rest);

    // Each one alone at weight 1 does move its bones (so the check above means something).
    for (RigConstraint* c : constraints) {
        c->weight = 1;
        Step();
        EXPECT_NE(snapshot(), rest) << c->TypeName();
        // Back to zero before the next constraint gets its turn, so that a difference can be
        // pinned on a single one.
        c->weight = 0;
        Step();
        EXPECT_EQ(snapshot(), rest) << c->TypeName() << " did not hand its bones back";
    }

    // Half weight blends over the same underlying pose every frame instead of creeping on.
    ik->weight = 0.5f;
    Step();
    const Vector3 half = tip->position();
    Steps(10);
    // If each step started from the last result, the remaining gap would roughly halve every time,
    // and ten steps would leave about a thousandth of it.
    ExpectNear(tip->position(), half, 1e-5f);
    // The origin is the foot's rest position, so these two distances show a pose strictly between
    // rest and full reach.
    EXPECT_GT(Vector3::Distance(half, {0, 0, 0}), 0.05f);
    EXPECT_GT(Vector3::Distance(half, target->position()), 0.05f);
    // Disabling a constraint must restore its bones just as weight zero does.
    ik->SetEnabled(false);
    Step();
    EXPECT_EQ(snapshot(), rest);
}

TEST_F(RigTest, ConstraintsRunAfterTheAnimatorAndBeforeLateUpdate) {
    MakeLeg();
    target->SetPosition({0.4f, 0.8f, 0.6f});
    // The animator swings the thigh every frame; the leg still lands on the target.
    auto controller = std::make_shared<AnimatorController>("Swing");
    // The thigh is a direct child of the object that gets the Animator, so its name is the whole
    // path. The clip's lambda copies this index because it runs in later steps.
    const int thigh = controller->BindPath("Thigh");
    controller->layer(0).AddState(
        "Swing", std::make_shared<ProceduralClip>("Swing", 1.0f, true, [thigh](AnimationPose& p, float t) {
            p.RotateFromBind(thigh, Quaternion::Euler(60 * t, 0, 0));
        }));
    character->AddComponent<Animator>()->SetController(controller);
    auto* probe = character->AddComponent<LateProbe>();
    probe->watched = tip;
    for (int i = 0; i < 20; ++i) {
        Step();
        // Compares what LateUpdate saw, not the foot after the Step: a solve that ran later in the
        // frame would leave the swung, uncorrected position here.
        ExpectNear(probe->seen, target->position(), 1e-3f);
    }
    // Without a rig builder above them, constraints stay idle.
    rig->SetEnabled(false);
    Step();
    EXPECT_GT(Vector3::Distance(tip->position(), target->position()), 0.1f);
}
