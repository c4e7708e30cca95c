/*
 * Takes levels from inline JSON through to their HUD rows, checking the row texts and colours and
 * the log. A level is parsed, handed to a controller, then driven by reported events and simulated
 * time, and its rows are read after a step. The last test stands apart and hits a HealthDamage
 * prop directly. The log and the time scale carry over from one phase of a test to the next, so
 * the order of clearing, stepping and checking matters.
 */
#include <gtest/gtest.h>

#include "content/ObjectiveList.h"
#include "gameplay/HealthDamage.h"
#include "gameplay/LevelController.h"
#include "gameplay/ObjectiveUIManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {
const Color kGreen(0, 1, 0, 1);

class Objectives : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadEmptyScene();
    }
    // A level controller showing `data` on the HUD's list, started.
    LevelController* Run(const LevelsData& data, bool any = false) {
        auto* root = GameObject::Create("Level");
        BuildLevelController(data, root->transform(), BuildObjectiveListHud());
        auto* controller = root->GetComponentInChildren<LevelController>();
        // Set before the first Step, because that step already judges completion: a level with a
        // no-hit objective in "any" mode logs its result there.
        controller->completeOnAny = any;
        Step();
        return controller;
    }
    // Rows are looked up by name and counted from 1. A missing row gives null, so assert on it
    // before reading several of them.
    static Text* Row(int k) {
        GameObject* row = GameObject::Find("ObjectiveRow" + std::to_string(k));
        return row ? row->GetComponentInChildren<Text>() : nullptr;
    }
    // The name and the index 0 come back in the parser's warnings as "levels.json: levels[0]",
    // which the bad-entry test counts.
    static LevelsData Parse(const char* json) {
        return ParseLevelObjectives(nlohmann::json::parse(json), "levels.json", 0);
    }
};

TEST_F(Objectives, RowsFollowTheirObjectivesAndTurnGreenForGood) {
    const LevelsData data = Parse(R"({"objectives": [{"type": "destroy", "target": 2},
        {"type": "time", "duration": 1}, {"type": "nohit"}]})");
    LevelController* level = Run(data);
    ASSERT_EQ(level->runtimeObjectives.size(), 3u);
    ASSERT_TRUE(Row(1) && Row(2) && Row(3));
    EXPECT_EQ(Row(1)->text, "Destroy: 0/2");
    EXPECT_EQ(Row(3)->text, "No Hit: ✔");
    EXPECT_EQ(Row(3)->color, kGreen) << "a no-hit objective starts met";

    LevelController::Report("EnemyDestroyed");
    LevelController::Report("EnemyDestroyed");
    Time::timeScale = 0;  // paused time does not count towards survival
    Simulate(2);
    // Restored before the next Simulate, or the survival objective would stay at 0s.
    Time::timeScale = 1;
    EXPECT_EQ(Row(1)->text, "Destroy: 2/2");
    EXPECT_EQ(Row(1)->color, kGreen);
    EXPECT_EQ(Row(2)->text, "Survive: 0s / 1s");
    EXPECT_FALSE(log.Contains("LEVEL COMPLETE"));

    // Just past the 1 second duration. With destroy at 2/2 and no hit taken, this meets the last
    // open objective.
    Simulate(1.1f);
    EXPECT_EQ(Row(2)->color, kGreen);
    EXPECT_TRUE(log.Contains("LEVEL COMPLETE 🎉"));

    // A hit loses the no-hit objective (its row keeps its green), and nothing is complete any more.
    LevelController::Report("PlayerHit");
    // Drops the completion logged earlier, so the check below sees only what this step writes.
    log.Clear();
    Step();
    EXPECT_EQ(Row(3)->text, "No Hit: ❌");
    EXPECT_EQ(Row(3)->color, kGreen);
    EXPECT_FALSE(log.Contains("LEVEL COMPLETE"));
    // The controller worked on copies: the level's own assets are untouched.
    EXPECT_EQ(dynamic_cast<const CountObjective&>(*data.objectives[0]).currentCount, 0);
}

TEST_F(Objectives, AnyCompletesAtOnceWithANoHitAndAHitFirstGivesTheCross) {
    // The no-hit objective is met from the start, so one of the two is enough while collect still
    // stands at 0 of 3.
    Run(Parse(R"({"objectives": [{"type": "nohit"}, {"type": "collect", "target": 3}]})"), true);
    EXPECT_TRUE(log.Contains("LEVEL COMPLETE (ANY) 🎉"));

    log.Clear();
    Run(Parse(R"({"objectives": [{"type": "nohit"}]})"));
    LevelController::Report("PlayerHit");
    Step();
    EXPECT_EQ(Row(1)->text, "No Hit: ❌");
}

TEST_F(Objectives, BadEntriesAreSkippedWithTheFileNamed) {
    // An unknown type, a bare number and a non-numeric target cost one warning each, which leaves
    // only the collect entry.
    const LevelsData data = Parse(R"({"objectives": [{"type": "fly"}, 7, {"type": "destroy", "target": "x"},
        {"type": "collect", "target": 4, "optional": true}]})");
    ASSERT_EQ(data.objectives.size(), 1u);
    EXPECT_EQ(data.objectives[0]->objectiveType, ObjectiveType::Optional);
    // The text stops before the entry's index, so it matches a warning about whichever entry.
    EXPECT_EQ(log.Count("levels.json: levels[0].objectives["), 3);
    EXPECT_TRUE(Parse(R"({"timer": 3})").objectives.empty());
}

TEST_F(Objectives, ListWithoutTemplateOrControllerWithoutListOnlyWarns) {
    auto* controller = GameObject::Create("Lonely")->AddComponent<LevelController>();
    controller->currentLevel = Parse(R"({"objectives": [{"type": "nohit"}]})");
    auto* list = GameObject::Create("List")->AddComponent<ObjectiveUIManager>();
    Step();
    EXPECT_TRUE(log.Contains("no objective list"));
    // Called by hand, since the controller has no list to pass its objectives to.
    list->Setup(controller->runtimeObjectives);
    EXPECT_TRUE(log.Contains("no container or row template"));
}

TEST_F(Objectives, HealthDamageWrecksOnTheHitThatEmptiesIt) {
    auto* wreck = GameObject::CreateTemplate("Wreck");
    auto* prop = GameObject::Create("Prop");
    prop->transform()->SetPosition({3, 0, 4});
    auto* health = prop->AddComponent<HealthDamage>();
    health->wreckTemplate = Ref<GameObject>(wreck);
    Step();

    health->ApplyDamage({-50, {}});  // would heal
    EXPECT_EQ(health->healthAmount, 100);
    // 100 - 60 leaves 40, so the prop still stands; the next hit of 40 brings it to zero, which
    // counts as wrecked.
    health->ApplyDamage({60, {}});
    EXPECT_TRUE(prop->activeSelf());
    health->ApplyDamage({40, {}});  // exactly what was left
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_EQ(prop->transform()->position(), Vector3(5000, 5000, 5000));
    GameObject* copy = GameObject::Find("Wreck(Clone)");
    ASSERT_TRUE(copy);
    // The wreck stands where the prop was, not at the far point the prop is moved to.
    EXPECT_EQ(copy->transform()->position(), Vector3(3, 0, 4));
    // Renamed so that the lookup after the next hit can only find a second copy.
    copy->name = "FirstWreck";
    health->ApplyDamage({100, {}});
    EXPECT_FALSE(GameObject::Find("Wreck(Clone)")) << "one wreck only";
    // Switched on again, it is whole and can be wrecked once more.
    prop->SetActive(true);
    EXPECT_EQ(health->healthAmount, 100);
}
}  // namespace
