/*
 * Checks how a chosen weather changes the scene and how the weather cards are unlocked and saved.
 * One fixture builds a day/night switcher from the index in PlayerPrefs and reads back its light,
 * emitters and lamps. The other builds four cards on top of a fresh SaveData and a DataFolder. In
 * both, an advert stands between the player and a new weather, so the tests look at the state
 * before and after the reward or unlock. Static state such as PlayerPrefs and the Instance
 * pointers outlives a single object, so it is reset or replaced explicitly.
 */
#include <gtest/gtest.h>

#include "gameplay/DayNightSwitcher.h"
#include "gameplay/GameManager.h"
#include "gameplay/WeatherSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/GPDataBase.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "support/DataFolder.h"
#include "support/EngineFixture.h"

namespace {
// Starts switched off, so finding it active later proves that the tested code turned it on.
GameObject* Hidden(const std::string& name) {
    auto* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
}

class DayNight : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::Reset();
        RenderSettings::Reset();
    }
    // A switcher as the gameplay scenes build it: ten emitters, lamps and a car's headlights.
    DayNightSwitcher* Make(int weather) {
        PlayerPrefs::SetInt(PrefKeys::SelectedWeather, weather);
        auto* go = GameObject::Create("DayNight");
        // Kept inactive while its fields are filled, so the switcher does not wake before it has
        // its sun, emitters and lamps.
        go->SetActive(false);
        auto* sky = go->AddComponent<DayNightSwitcher>();
        sky->sun = Ref<Light>(GameObject::Create("Sun")->AddComponent<Light>());
        // Emitters start active, unlike the lamps, so an "off" result means that the switcher
        // stopped them.
        for (int i = 0; i < 10; ++i) sky->particles.push_back(Ref<GameObject>(GameObject::Create("Fx" + std::to_string(i))));
        sky->streetLamps = Ref<GameObject>(Hidden("Lamps"));
        sky->headLights.push_back(Ref<GameObject>(Hidden("HeadLights")));
        go->SetActive(true);
        Step();
        return sky;
    }
    // Keeps the order of the emitters, so a result can be compared index by index.
    static std::vector<bool> Falling(const DayNightSwitcher& sky) {
        std::vector<bool> on;
        for (auto& p : sky.particles) on.push_back(p->activeSelf());
        return on;
    }
};

TEST_F(DayNight, EachWeatherSetsItsLightAndEmitters) {
    const struct {
        int weather;
        bool day;
        std::vector<bool> falling;
    } cases[] = {
        {0, true, std::vector<bool>(10, false)},
        {1, false, std::vector<bool>(10, false)},
        {2, true, {true, false, true, false, true, false, true, false, true, false}},
        {3, true, {false, true, false, true, false, true, false, true, false, true}},
    };
    for (const auto& c : cases) {
        auto* sky = Make(c.weather);
        EXPECT_EQ(sky->isDay, c.day) << c.weather;
        EXPECT_EQ(Falling(*sky), c.falling) << c.weather;
        EXPECT_EQ(RenderSettings::skybox.stars, !c.day) << c.weather;  // only night has the night sky
        EXPECT_FLOAT_EQ(sky->sun->intensity, c.day ? sky->dayIntensity : sky->nightIntensity);
        EXPECT_EQ(RenderSettings::ambientLight, c.day ? sky->dayAmbientColor : sky->nightAmbientColor);
        EXPECT_EQ(sky->streetLamps->activeSelf(), !c.day);
        EXPECT_EQ(sky->headLights[0]->activeSelf(), !c.day);
        EXPECT_TRUE(log.Contains("Applied weather index: " + std::to_string(c.weather)));
        // Removed at once, so this switcher does not run beside the one built for the next case.
        DestroyImmediate(sky->gameObject());
    }
}

TEST_F(DayNight, AnUnknownWeatherWarnsAndStopsEveryEmitter) {
    auto* sky = Make(7);
    // The ten emitters were created active, so an unknown index does switch them off rather than
    // leave them alone.
    EXPECT_EQ(Falling(*sky), std::vector<bool>(10, false));
    EXPECT_TRUE(log.Contains("Unknown weather index: 7"));
    EXPECT_TRUE(sky->isDay);
}

TEST_F(DayNight, ThePaidChangeRefusesUnknownWeathersAndNeedsAnAdvert) {
    auto* gmObject = GameObject::Create("GameManager");
    // Left inactive and put into Instance by hand further down, so the test decides when the
    // switcher can reach it.
    gmObject->SetActive(false);
    auto* gm = gmObject->AddComponent<GameManager>();
    gm->adNotAvailable = Ref<GameObject>(Hidden("NoAd"));
    auto* sky = Make(0);
    // An index outside 0 to 3 is refused with a warning, and the "no advert" panel stays hidden.
    sky->ChangeWeatherAtRuntime(9);
    EXPECT_TRUE(log.Contains("Unknown weather index: 9"));
    EXPECT_FALSE(gm->adNotAvailable->activeSelf());
    GameManager::Instance = Ref<GameManager>(gm);
    sky->ChangeWeatherAtRuntime(1);
    EXPECT_TRUE(gm->adNotAvailable->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedWeather), 0);  // nothing changes without the reward
    // Applies the weather asked for in the last request: index 1 is saved and night falls.
    sky->GiveReward();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedWeather), 1);
    EXPECT_FALSE(sky->isDay);
    // Instance is static, so it is cleared to keep this object from reaching later tests.
    GameManager::Instance = {};
}

class WeatherCards : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data = std::make_unique<DataFolder>();
        PlayerPrefs::Reset();
        SaveData::Instance = std::make_unique<SaveData>();
    }
    // The folder goes last, so it still exists while the engine fixture shuts down.
    void TearDown() override {
        EngineFixture::TearDown();
        data.reset();
    }
    WeatherSystem* Make() {
        auto* cards = GameObject::Create("Cards")->AddComponent<WeatherSystem>();
        // Card order equals weather index, which lets the tests use one number for both.
        for (int i = 0; i < 4; ++i) {
            WeatherData card;
            card.weathertype = static_cast<Weathers>(i);
            card.hoverImage = Ref<GameObject>(Hidden("Hover"));
            card.adImage = Ref<GameObject>(Hidden("Ad"));
            cards->Weathers.push_back(std::move(card));
        }
        cards->nextButton = Ref<GameObject>(Hidden("Next"));
        cards->noAdAvailable = Ref<GameObject>(Hidden("NoAd"));
        Step();
        return cards;
    }
    std::unique_ptr<DataFolder> data;
};

TEST_F(WeatherCards, OnlyTheFirstCardIsFreeAndALockedOneNeedsAnAdvert) {
    auto* cards = Make();
    // The save starts as a new object and has one entry per card after the first Step.
    ASSERT_EQ(SaveData::Instance->weatherData.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cards->Weathers[i].isUnlock, i == 0);
        EXPECT_EQ(cards->Weathers[i].adImage->activeSelf(), i != 0);
        EXPECT_EQ(cards->Weathers[i].hoverImage->activeSelf(), i == 0);
    }
    // Picking the locked card and pressing on only brings up the "no advert" panel: no unlock, no
    // next button and no saved choice.
    cards->SetWeatherData(2);
    cards->OnClickWeatherCardNextPanel(2);
    EXPECT_TRUE(cards->noAdAvailable->activeSelf());
    EXPECT_FALSE(cards->Weathers[2].isUnlock);
    EXPECT_FALSE(cards->nextButton->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::SelectedWeather));
}

TEST_F(WeatherCards, AnUnlockedCardStaysUnlockedAfterARestart) {
    auto* cards = Make();
    cards->UnlockCard(3);
    cards->ApplyWeather(3);
    EXPECT_TRUE(cards->Weathers[3].hoverImage->activeSelf());
    EXPECT_FALSE(cards->Weathers[3].adImage->activeSelf());
    DestroyImmediate(cards->gameObject());

    // A new SaveData stands in for the restart, so the unlock can only come back through
    // LoadProgress. Load before building the cards, which take their locks from it.
    SaveData::Instance = std::make_unique<SaveData>();
    GPDataBase::LoadProgress();
    auto* again = Make();
    EXPECT_TRUE(again->Weathers[3].isUnlock);
    // Card 1 was not unlocked, so loading must bring back single cards and not open the whole set.
    EXPECT_FALSE(again->Weathers[1].isUnlock);
}
}  // namespace
