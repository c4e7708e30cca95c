/*
 * Checks a full-screen fader and a splash screen that fills its bars before loading the next
 * scene. The fixture owns the tween system that moves the fades along, with two empty scenes to
 * switch between. Fades follow scaled time while the splash bars follow unscaled time, and tests
 * set the time scale to zero to tell them apart.
 */
#include <gtest/gtest.h>

#include "boot/ScreenFader.h"
#include "boot/SplashScreen.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

class FaderAndSplash : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tweens = std::make_unique<TweenSystem>();
        SceneManager::ClearRegistry();
        SceneManager::Register("Here", 0, [] {});
        SceneManager::Register("MainMenu", 1, [] {});
        engine->LoadFirstScene("Here");
    }
    void TearDown() override {
        tweens.reset();
        EngineFixture::TearDown();
    }
    ScreenFader* MakeFader() {
        auto* go = GameObject::Create("Fader");
        auto* image = go->AddComponent<Image>();
        // Starts disabled so that a test can see the fade itself switch the image on.
        image->SetEnabled(false);
        return go->AddComponent<ScreenFader>();
    }
    std::unique_ptr<TweenSystem> tweens;
};

TEST_F(FaderAndSplash, FadeEndStates) {
    auto* f = MakeFader();
    ASSERT_TRUE(f->faderImage);
    int done = 0;
    f->FadeIn(-1, nullptr, [&] { done++; }, Ease::Linear);  // -1 uses fadeDuration (1 s)
    EXPECT_TRUE(log.Contains("Fade In Counter"));
    Simulate(0.5f);
    // Halfway through a linear one second fade the alpha is near 0.5. The wide bounds leave room
    // for frame rounding.
    EXPECT_GT(f->faderImage->color.a, 0.3f);
    EXPECT_LT(f->faderImage->color.a, 0.7f);
    Simulate(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(f->faderImage->enabled());
    EXPECT_FLOAT_EQ(f->faderImage->color.a, 1);

    f->FadeOut(0.5f, nullptr, [&] { done++; }, Ease::Linear);
    Simulate(0.6f);
    EXPECT_EQ(done, 2);
    // A finished fade out also disables the image, so a clear overlay is not left on.
    EXPECT_FALSE(f->faderImage->enabled());

    std::vector<std::string> order;
    f->FadeInOut(0.4f, 0.1f, [&] { order.push_back("in"); }, [&] { order.push_back("out"); },
                 [&] { order.push_back("done"); }, Ease::Linear);
    // The fade in ends at 0.4, the hold at 0.5 and the fade out at 0.9. At 0.45 only the first
    // callback has run, and at 1.05 all three have.
    Simulate(0.45f);
    EXPECT_EQ(order, (std::vector<std::string>{"in"}));
    Simulate(0.6f);
    EXPECT_EQ(order, (std::vector<std::string>{"in", "out", "done"}));
    EXPECT_FALSE(f->faderImage->enabled());
}

TEST_F(FaderAndSplash, AFaderWithoutItsImageStillDoesWhatTheFadeHides) {
    auto* f = GameObject::Create("Bare")->AddComponent<ScreenFader>();
    ASSERT_FALSE(f->faderImage);
    std::vector<std::string> order;
    f->FadeInOut(0.4f, 0.1f, [&] { order.push_back("in"); }, [&] { order.push_back("out"); },
                 [&] { order.push_back("done"); }, Ease::Linear);
    // No frame is stepped before this check, so the callbacks must run inside the call, still in
    // order. A caller that loads a scene from one of them would otherwise wait forever.
    EXPECT_EQ(order, (std::vector<std::string>{"in", "out", "done"})) << "at once, not never";
    f->FadeIn(0.4f, nullptr, [&] { order.push_back("faded in"); }, Ease::Linear);
    f->FadeOut(0.4f, nullptr, [&] { order.push_back("faded out"); }, Ease::Linear);
    EXPECT_EQ(order.size(), 5u);
    // One warning for each call: FadeInOut covers two fades but warns once, then FadeIn and
    // FadeOut add one each.
    EXPECT_EQ(log.Count("has no image; switching without a fade"), 3);
}

TEST_F(FaderAndSplash, FadesFollowGameTime) {
    auto* f = MakeFader();
    Time::timeScale = 0;
    f->FadeIn(0.5f, nullptr, nullptr, Ease::Linear);
    Simulate(1);
    // With game time stopped, a full second of frames leaves the half second fade at its starting
    // alpha.
    EXPECT_FLOAT_EQ(f->faderImage->color.a, 0);
}

TEST_F(FaderAndSplash, SplashPercentComesFromTheSliderAndThenLoads) {
    auto* go = GameObject::Create("Splash");
    go->SetActive(false);
    auto* splash = go->AddComponent<SplashScreen>();
    auto* text = GameObject::Create("Text", go->transform())->AddComponent<Text>();
    auto* slider = GameObject::Create("Slider", go->transform())->AddComponent<Image>();
    auto* bar = GameObject::Create("Bar", go->transform())->AddComponent<Image>();
    slider->SetFillAmount(0);
    bar->SetFillAmount(0.5f);  // the bar must not drive the text
    splash->bars = {Ref<Text>(text), Ref<Image>(slider), Ref<Image>(bar)};
    splash->sceneName = "MainMenu";
    splash->initialDelay = 0.5f;
    Time::timeScale = 0;  // the bars fill on unscaled time
    go->SetActive(true);
    // The slider is empty and the bar half full, so a text driven by the bar would read 50% here.
    EXPECT_EQ(text->text, "0%");
    std::vector<std::string> seen;
    Ref<Text> shown(text);  // gone with the scene once the load lands
    // Stops when the scene change destroys the text, or after 40 frames if the load never comes.
    // The reference is tested again after each step because that step may be the one that destroys
    // it.
    for (int i = 0; i < 40 && shown; ++i) {
        Step();
        if (shown) seen.push_back(shown->text);
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    // The player must have been shown a full 100% in some frame before the scene went away.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "100%"), seen.end());
}

TEST_F(FaderAndSplash, SplashWithoutASceneNameLogsAndStays) {
    auto* go = GameObject::Create("Splash");
    go->SetActive(false);
    go->AddComponent<SplashScreen>();
    go->SetActive(true);
    // Two seconds give a load time to happen, so staying in the same scene means none was started.
    Simulate(2);
    EXPECT_TRUE(log.Contains("Scene name is not set."));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Here");
}
