/*
 * Checks switching between two registered scenes, both directly and in the background. The
 * builders run when a scene is loaded, and the journal shows which objects were destroyed on the
 * way. A load only asks for the switch; the active scene changes during the next frame.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

class Scenes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Journal().clear();
        // Scenes registered by other tests would otherwise stay in the list and could be loaded
        // here.
        SceneManager::ClearRegistry();
        SceneManager::Register("First", 0, [] {
            auto* kept = GameObject::Create("Kept");
            AddRecorder(kept, "kept");
            DontDestroyOnLoad(kept);
            AddRecorder(GameObject::Create("Local"), "local");
        });
        SceneManager::Register("Second", 1, [] { AddRecorder(GameObject::Create("Fresh"), "fresh"); });
    }
};

TEST_F(Scenes, SingleLoadKeepsKeptObjectsAndDestroysTheRest) {
    ASSERT_TRUE(engine->LoadFirstScene());
    Step();
    Journal().clear();
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");  // replaced at the end of the frame
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(JournalOf("local.On"), (std::vector<std::string>{"local.OnDisable", "local.OnDestroy"}));
    // The prefix also covers OnEnable, so the kept object is neither switched off nor woken a
    // second time.
    EXPECT_TRUE(JournalOf("kept.On").empty());
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_EQ(GameObject::Find("Local"), nullptr);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
}

TEST_F(Scenes, UnknownSceneLogsAndStays) {
    ASSERT_TRUE(engine->LoadFirstScene());
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Only indices 0 and 1 are registered. Each failed call logs once, which makes the two
    // messages counted below.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_EQ(log.Count("couldn't be loaded"), 2);
}

TEST_F(Scenes, BackgroundLoadReportsProgressAndCanBeHeld) {
    ASSERT_TRUE(engine->LoadFirstScene());
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    // Holds the switch back, so progress climbs to 0.9 and stops there however many frames run.
    op->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    op->allowSceneActivation = true;
    // Once released, one frame is enough to finish the load and change the scene.
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}
