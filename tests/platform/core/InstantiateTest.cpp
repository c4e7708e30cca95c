/*
 * Checks what happens to handles when objects are copied or destroyed, and to event listeners that
 * change while an event is raised. Linker carries the three shapes a handle takes in a component:
 * to an object, to another component and in a list. A copy must point at its own tree wherever the
 * original pointed inside its tree, and keep pointing at the same things outside it.
 */
#include <gtest/gtest.h>

#include "platform/core/EventList.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {
class Linker : public Behaviour {
    TT_COMPONENT(Linker)
    Ref<GameObject> target;
    Ref<Linker> peer;
    std::vector<Ref<Transform>> points;
    int value = 0;
    int awakes = 0;
    void ListFields(FieldTable& t) override {
        Behaviour::ListFields(t);
        // awakes is left out, so it counts only the wakes of the instance itself.
        t.Copied(target).Copied(peer).Copied(points).Copied(value);
    }
    void Awake() override { ++awakes; }
};
}  // namespace

class Copies : public EngineFixture {};

TEST_F(Copies, HandlesInsideTheTreeArePointedAtTheCopies) {
    auto* outside = GameObject::Create("Outside");
    auto* root = GameObject::CreateTemplate("Car");
    auto* wheel = GameObject::Create("Wheel", root->transform());
    auto* a = root->AddComponent<Linker>();
    auto* b = wheel->AddComponent<Linker>();
    a->target = Ref<GameObject>(wheel);
    // Crosses from the root's component to the wheel's, so the copy's peer must be the component
    // on the copied wheel.
    a->peer = Ref<Linker>(b);
    a->points = {Ref<Transform>(wheel->transform()), Ref<Transform>(outside->transform())};
    a->value = 7;
    b->target = Ref<GameObject>(outside);
    EXPECT_EQ(a->awakes, 0);  // templates never wake

    auto* copy = Instantiate(root, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Car(Clone)");
    auto* ca = copy->GetComponent<Linker>();
    auto* cwheel = copy->transform()->Find("Wheel");
    ASSERT_TRUE(ca && cwheel);
    auto* cb = cwheel->gameObject()->GetComponent<Linker>();
    EXPECT_EQ(ca->value, 7);
    EXPECT_EQ(ca->awakes, 1);
    EXPECT_EQ(ca->target.Get(), cwheel->gameObject());
    EXPECT_EQ(ca->peer.Get(), cb);
    EXPECT_EQ(ca->points[0].Get(), cwheel);
    EXPECT_EQ(ca->points[1].Get(), outside->transform());  // outside the tree: unchanged
    EXPECT_EQ(cb->target.Get(), outside);
    EXPECT_TRUE(Vector3::Approximately(copy->transform()->position(), Vector3(1, 2, 3)));
    // The template itself is untouched.
    EXPECT_EQ(a->peer.Get(), b);
}

TEST_F(Copies, DestroyedHandlesReadEmptyAndStaticInstancesToo) {
    // Static, so it outlives the object; it must read as empty afterwards instead of keeping a
    // stale pointer.
    static Ref<Linker> instance;
    auto* go = GameObject::Create("Manager");
    instance = Ref<Linker>(go->AddComponent<Linker>());
    EXPECT_TRUE(instance);
    Destroy(go);
    Step();
    EXPECT_FALSE(instance);
    EXPECT_EQ(instance.Get(), nullptr);
}

TEST(Events, ListenersMayUnsubscribeWhileRaised) {
    Notification<int> n;
    std::vector<int> got;
    int second = 0;
    // Captures second by reference because its number is known only after the next Subscribe.
    n.Subscribe([&](int v) {
        got.push_back(v);
        n.Unsubscribe(second);
    });
    second = n.Subscribe([&](int v) { got.push_back(v * 10); });
    n.Raise(1);  // the snapshot still calls the second one
    n.Raise(2);
    // Raise(1) gives 1 and 10, then Raise(2) gives only 2. During the second raise the same number
    // is unsubscribed again, which must do no harm.
    EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
    EventList<> empty;
    empty.Invoke();  // nothing subscribed: nothing happens
}
