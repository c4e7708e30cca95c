/*
 * Drives one component, Winch, through the three uses of its field list: dumping to JSON, copying
 * by Instantiate and loading from JSON. ListFields is the single place that decides what each use
 * sees, so a member left out of it is neither shown, copied nor loaded. The fields differ in type
 * on purpose, since each has its own JSON form and its own reasons to be refused.
 */
#include <gtest/gtest.h>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/TreeDump.h"
#include "support/EngineFixture.h"

namespace {
enum class Gear { Low, High };

class Winch : public Behaviour {
    TT_COMPONENT(Winch)
    float pull = 1.5f;
    int turns = 3;
    bool locked = false;
    Gear gear = Gear::Low;
    std::string label = "winch";
    Vector3 anchor;
    Ref<GameObject> hook;
    std::vector<Ref<Transform>> pulleys;

    void ListFields(FieldTable& t) override {
        // The base adds "enabled", which the dump, the copy and the load below all rely on.
        Behaviour::ListFields(t);
        t("pull", pull)("turns", turns)("locked", locked)("gear", gear)("label", label)("anchor", anchor);
        t("hook", hook);
        // Taken along by a copy but absent from the dump, as the expected JSON in the first test
        // shows.
        t.Copied(pulleys);
        // Worked out when the fields are described, and refused on loading because there is
        // nothing to store into.
        t.Show("hooked", [this] { return static_cast<bool>(hook); });
    }
    void Update() override { ++frames_; }
    int frames() const { return frames_; }

private:
    int frames_ = 0;  // runtime: a copy starts from nothing
};
}  // namespace

class FieldTables : public EngineFixture {};

TEST_F(FieldTables, TheDumpShowsListedFieldsInTheirJsonForms) {
    auto* go = GameObject::Create("Crane");
    auto* hook = GameObject::Create("Hook");
    auto* w = go->AddComponent<Winch>();
    w->hook = Ref<GameObject>(hook);
    w->gear = Gear::High;
    w->anchor = Vector3(1, 2, 3);
    w->SetEnabled(false);
    // Index 1 is the Winch, since the object already has its Transform when the component is
    // added.
    auto fields = DumpObject(go)["components"][1]["fields"];
    // Enums appear as numbers, vectors as arrays and handles as the name of their object.
    EXPECT_EQ(fields, nlohmann::json::parse(R"({"enabled":false,"pull":1.5,"turns":3,"locked":false,"gear":1,
        "label":"winch","anchor":[1.0,2.0,3.0],"hook":"Hook","hooked":true})"));
    Destroy(hook);
    // Destroy only takes effect when a frame ends, so without this step the hook would still read
    // as present.
    Step();
    Fields after;
    w->DescribeFields(after);
    EXPECT_TRUE(after["hook"].is_null());
    EXPECT_EQ(after["hooked"], false);
}

TEST_F(FieldTables, ACopyTakesListedFieldsRepointsHandlesAndStartsRuntimeStateFresh) {
    auto* outside = GameObject::Create("Post");
    auto* crane = GameObject::CreateTemplate("Crane");
    auto* hook = GameObject::Create("Hook", crane->transform());
    auto* w = crane->AddComponent<Winch>();
    w->pull = 9;
    w->label = "big";
    w->hook = Ref<GameObject>(hook);
    // One handle points inside the crane's tree and one outside: the copy must repoint the first
    // and keep the second.
    w->pulleys = {Ref<Transform>(hook->transform()), Ref<Transform>(outside->transform())};
    w->SetEnabled(false);

    auto* live = GameObject::Create("Live");
    auto* running = live->AddComponent<Winch>();
    // Gives the original a counter of 3, so the 0 in its copy proves that frames_ was not carried
    // over.
    Steps(3);
    ASSERT_EQ(running->frames(), 3);
    auto* runningCopy = Instantiate(live)->GetComponent<Winch>();
    EXPECT_EQ(runningCopy->frames(), 0);

    auto* copy = Instantiate(crane);
    auto* cw = copy->GetComponent<Winch>();
    GameObject* chook = copy->transform()->Find("Hook")->gameObject();
    EXPECT_EQ(cw->pull, 9);
    EXPECT_EQ(cw->label, "big");
    EXPECT_FALSE(cw->enabled());
    EXPECT_EQ(cw->hook.Get(), chook);
    ASSERT_EQ(cw->pulleys.size(), 2u);
    EXPECT_EQ(cw->pulleys[0].Get(), chook->transform());
    EXPECT_EQ(cw->pulleys[1].Get(), outside->transform());
    EXPECT_EQ(w->hook.Get(), hook);  // the template keeps its own
    EXPECT_FALSE(log.Contains("lists different fields"));
}

TEST_F(FieldTables, LoadingSetsGoodValuesAndLogsTheRestKeepingTheirValues) {
    auto* go = GameObject::Create("Crane");
    auto* w = go->AddComponent<Winch>();
    // The result is true only when every entry was taken; fields the document does not name, such
    // as turns, keep their values.
    EXPECT_TRUE(LoadFields(*w, nlohmann::json::parse(R"({"pull":4,"gear":1,"anchor":[0,5,0],"enabled":false})"),
                           "crane.json"));
    EXPECT_EQ(w->pull, 4);
    EXPECT_EQ(w->gear, Gear::High);
    EXPECT_EQ(w->anchor, Vector3(0, 5, 0));
    EXPECT_FALSE(w->enabled());

    struct Bad {
        const char* json;
        const char* logged;
    };
    // Each document holds one fault: a wrong type, a fraction or an out-of-range number for an
    // int, a short vector, a null, a field that is only shown, an unknown name or no object at
    // all. A handle is refused too, although the dump writes it as a name.
    for (Bad bad : {Bad{R"({"pull":"fast"})", "'Crane' Winch.pull cannot take \"fast\""},
                    Bad{R"({"turns":2.5})", "Winch.turns cannot take 2.5"},
                    Bad{R"({"turns":-1e30})", "Winch.turns cannot take"},
                    Bad{R"({"locked":1})", "Winch.locked cannot take 1"},
                    Bad{R"({"anchor":[1,2]})", "Winch.anchor cannot take [1,2]"},
                    Bad{R"({"label":null})", "Winch.label cannot take null"},
                    Bad{R"({"hook":"Hook"})", "Winch.hook cannot take"},
                    Bad{R"({"hooked":true})", "Winch.hooked is only shown"},
                    Bad{R"({"spin":1})", "crane.json: 'Crane' Winch has no field 'spin'; ignored"},
                    Bad{R"([1,2])", "should be an object"}}) {
        // Cleared for each case, so that a message from an earlier one cannot satisfy the check.
        log.Clear();
        EXPECT_FALSE(LoadFields(*w, nlohmann::json::parse(bad.json), "crane.json")) << bad.json;
        EXPECT_TRUE(log.Contains(bad.logged)) << bad.json;
    }
    // 4 comes from the good load above, not from the default 1.5, so the refused "fast" changed
    // nothing.
    EXPECT_EQ(w->pull, 4);
    EXPECT_EQ(w->turns, 3);
    EXPECT_FALSE(w->locked);
    EXPECT_EQ(w->anchor, Vector3(0, 5, 0));
    EXPECT_EQ(w->label, "winch");
}
