/*
 * Covers the steps between launch and the menu: scene loads by build index, by name after a delay
 * and by tracking permission, plus the timeout on that permission. Three empty scenes are
 * registered for every test and the first is loaded, so a test can tell what happened from the
 * active scene's name. Loads land on a later step, not inside the call that asks for them.
 */
#include <gtest/gtest.h>

#include "boot/ATTAcess.h"
#include "boot/AttPermissionRequest.h"
#include "boot/LoadSceneAutomatic.h"
#include "boot/SceneLoad.h"
#include "platform/core/Scene.h"
#include "platform/services/TrackingPermission.h"
#include "support/EngineFixture.h"

class BootFlow : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Registered scenes are static, so the list is emptied first. The numbers given below are
        // the build indexes, and index 1 must be Splash for the first test to hold.
        SceneManager::ClearRegistry();
        SceneManager::Register("Boot", 0, [] {});
        SceneManager::Register("Splash", 1, [] {});
        SceneManager::Register("MainMenu", 2, [] {});
        engine->LoadFirstScene();
        TrackingPermission::SetStatus(TrackingAuthorizationStatus::NotDetermined);
    }
    void TearDown() override {
        // The permission status is static too and would otherwise leak into the next test.
        TrackingPermission::SetStatus(TrackingAuthorizationStatus::NotDetermined);
        EngineFixture::TearDown();
    }
    std::string Scene() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(BootFlow, SceneLoadMovesToBuildIndexOne) {
    GameObject::Create("SceneLoad")->AddComponent<SceneLoad>();
    Step();
    EXPECT_EQ(Scene(), "Splash");
}

TEST_F(BootFlow, TrackingStatusGatesTheSplashExactlyOnce) {
    struct Case {
        TrackingAuthorizationStatus status;
        bool loads;
        const char* line;
    };
    for (auto c : {Case{TrackingAuthorizationStatus::NotDetermined, false, ""},
                   Case{TrackingAuthorizationStatus::Restricted, false, ""},
                   Case{TrackingAuthorizationStatus::Authorized, true, "AUTHORIZED Splash Loading"},
                   Case{TrackingAuthorizationStatus::Denied, true, "DENIED Splash Loading"}}) {
        // An earlier case may have ended in Splash, so every case starts again from Boot.
        engine->LoadFirstScene("Boot");
        log.Clear();
        TrackingPermission::SetStatus(c.status);
        auto* att = GameObject::Create("ATT")->AddComponent<ATTAcess>();
        att->Update();
        att->Update();  // a second frame before the load lands must not load again
        EXPECT_EQ(att->sceneLoaded, c.loads);
        EXPECT_TRUE(log.Contains("Current authorization status: "));
        if (c.loads) {
            EXPECT_EQ(log.Count(c.line), 1);
        }
        Step();
        EXPECT_EQ(Scene(), c.loads ? "Splash" : "Boot");
    }
}

TEST_F(BootFlow, LoadSceneAutomaticWaitsAndCancelsWhenDisabled) {
    auto* go = GameObject::Create("Loader");
    // Kept inactive while its fields are set, so that it wakes with the scene name and delay
    // already in place.
    go->SetActive(false);
    auto* loader = go->AddComponent<LoadSceneAutomatic>();
    loader->sceneToLoadName = "MainMenu";
    loader->delayInLoading = 1;
    go->SetActive(true);
    Simulate(0.5f);
    loader->SetEnabled(false);
    // By now 1.5 seconds have passed against a delay of 1, so only the disabling at 0.5 explains
    // why Boot is still active.
    Simulate(1.0f);
    EXPECT_EQ(Scene(), "Boot");

    auto* go2 = GameObject::Create("Loader2");
    go2->SetActive(false);
    auto* l2 = go2->AddComponent<LoadSceneAutomatic>();
    l2->sceneToLoadName = "MainMenu";
    go2->SetActive(true);
    // No delay is set here, so this checks the default: nothing at 0.9 seconds, loaded by 1.1.
    Simulate(0.9f);
    EXPECT_EQ(Scene(), "Boot");
    Simulate(0.2f);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(BootFlow, AttWaitTimesOutAfterThreeSecondsOfRealTime) {
    auto* req = GameObject::Create("Req")->AddComponent<AttPermissionRequest>();
    int updates = 0;
    req->onAttUpdated.AddListener([&] { updates++; });
    req->StartCoroutine(req->WaitForATTTimeout());
    Simulate(2.9f);
    EXPECT_FALSE(req->_hasCompleted);
    // 3.1 seconds in total, just past the limit of 3.
    Simulate(0.2f);
    EXPECT_TRUE(req->_hasCompleted);
    req->CompleteATT();  // once only
    // The timeout has already raised the event, so completing again by hand must leave the count
    // at one.
    EXPECT_EQ(updates, 1);
}
