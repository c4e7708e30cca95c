/*
 * Checks that a transform reports every change of its world pose, including those that come from a
 * parent. A chain of four transforms goes through a list of edits, and after each one the change
 * counts and the world matrices are compared with what is expected. The steps build on each other,
 * so their order matters: a later one relies on the parent set by an earlier one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

class Hierarchy : public EngineFixture {
  protected:
    // The world matrix worked out from the chain of local poses, as a renderer expects it.
    static Matrix4x4 Expected(const Transform* t) {
        const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        // Recurses up to the root, then multiplies parent by local on the way back down.
        return t->parent() ? Expected(t->parent()) * local : local;
    }
    static void ExpectWorld(const Transform* t) {
        const Matrix4x4 want = Expected(t);
        // Compared exactly, without tolerance, so the transform has to multiply in the same order
        // as Expected does.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(t->localToWorldMatrix().m[i], want.m[i]) << t->gameObject()->name << " [" << i << "]";
        EXPECT_EQ(t->position(), want.GetPosition()) << t->gameObject()->name;
    }
};

// Readers (bodies, renderers) keep the count they last saw; every change above or at a
// transform must show as a new count, however writes and reads interleave.
TEST_F(Hierarchy, EveryChangeAboveShowsAsANewCountAndANewPose) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* arm = GameObject::Create("Arm", root)->transform();
    Transform* hand = GameObject::Create("Hand", arm)->transform();
    Transform* finger = GameObject::Create("Finger", hand)->transform();
    arm->SetLocalPosition({0.3f, 1.4f, 0});
    arm->SetLocalScale({1, 2, 1});
    hand->SetLocalPosition({0, 0.7f, 0.1f});
    finger->SetLocalPosition({0, 0.1f, 0});

    struct Step {
        const char* what;
        std::function<void()> act;
        // Whether the count must move; false matters as much as true, since a needless change
        // would make readers update for nothing.
        bool fingerChanges, handChanges;
    };
    const Step steps[] = {
        {"root moved twice, nothing read between",
         [&] {
             root->SetPosition({5, 0, 2});
             root->SetRotation(Quaternion::Euler(0, 90, 0));
         },
         true, true},
        {"hand turned, then root moved",
         [&] {
             hand->SetLocalRotation(Quaternion::Euler(30, 0, 0));
             root->Translate({1, 0, 0});
         },
         true, true},
        {"root moved, hand read, arm turned",
         [&] {
             // The hand is read between the two writes and the finger is not, so the second write
             // meets them in different states and must reach both.
             root->SetLocalScale({2, 2, 2});
             (void)hand->position();
             arm->Rotate({0, 0, 45});
         },
         true, true},
        {"finger moved to the root", [&] { finger->SetParent(root); }, true, false},
        {"arm moved, no longer above the finger", [&] { arm->SetLocalPosition({1, 1, 1}); }, false, true},
        {"finger moved on its own", [&] { finger->SetLocalPosition({0, 2, 0}); }, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const unsigned finger0 = finger->changeCount(), hand0 = hand->changeCount();
        s.act();
        // Only a difference is asked for, not its size, because a step may make one write or two.
        EXPECT_EQ(finger->changeCount() != finger0, s.fingerChanges);
        EXPECT_EQ(hand->changeCount() != hand0, s.handChanges);
        // Reads all four poses, so each step begins with nothing left unread from the one before.
        for (Transform* t : {root, arm, hand, finger}) ExpectWorld(t);
    }
}
