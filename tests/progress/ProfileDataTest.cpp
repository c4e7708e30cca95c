/*
 * Tests the profile name editor and the settings panel against stored preferences. Objects are
 * created inactive, given their references and then activated, because activation is when they
 * read the preferences and update what they show. Switching an object off and on again plays the
 * part of closing and reopening its panel. Preferences are reset before each test, so a missing
 * key really is missing.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/storage/PlayerPrefs.h"
#include "progress/GraphicsQuality.h"
#include "progress/PrefKeys.h"
#include "progress/ProfileData.h"
#include "progress/SaveData.h"
#include "support/EngineFixture.h"

class ProfileEditor : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::Reset();
    }
    ProfileData* Make() {
        auto* go = GameObject::Create("Profile");
        // Has to be inactive while it is wired up: the references below must be set before
        // activation makes use of them.
        go->SetActive(false);
        auto* p = go->AddComponent<ProfileData>();
        p->nameInput = Ref<InputField>(GameObject::Create("Name", go->transform())->AddComponent<InputField>());
        p->_nametext = Ref<Text>(GameObject::Create("NameText", go->transform())->AddComponent<Text>());
        p->_menunametext = Ref<Text>(GameObject::Create("MenuName", go->transform())->AddComponent<Text>());
        p->backbtn = Ref<GameObject>(GameObject::Create("Back", go->transform()));
        return p;
    }
};

TEST_F(ProfileEditor, ABlankSavedNameBecomesPlayerAndANumberAndIsSaved) {
    PlayerPrefs::SetString(PrefKeys::SavedName, "   ");
    auto* p = Make();
    p->gameObject()->SetActive(true);
    Step();
    std::string name = PlayerPrefs::GetString(PrefKeys::SavedName);
    // The pattern allows the numbers 100 to 999, so there is no leading zero and the length is
    // fixed.
    EXPECT_TRUE(std::regex_match(name, std::regex("Player[1-9][0-9]{2}"))) << name;
    EXPECT_EQ(p->_nametext->text, name);
    EXPECT_EQ(p->_menunametext->text, name);
}

TEST_F(ProfileEditor, SavingANameMarksTheProfileAndTheBackButtonFollowsIt) {
    auto* p = Make();
    p->gameObject()->SetActive(true);
    // Nothing has been saved yet, so there is no finished profile to go back from.
    EXPECT_FALSE(p->backbtn->activeSelf());
    p->nameInput->SetText("Ravi");
    p->SaveNameOnChangeValue();
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::SavedName), "Ravi");
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ProfileData), 1);
    // The button is brought up to date on activation, so the panel is closed and opened to see the
    // effect of the save.
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->backbtn->activeSelf());
}

TEST_F(ProfileEditor, GraphicsTabsAndVolumes) {
    // A new record, so the volume checked below cannot come from an earlier test.
    SaveData::Instance = std::make_unique<SaveData>();
    // Stored before activation, which copies it both to the slider and to the record.
    PlayerPrefs::SetFloat(PrefKeys::BGVolume, 0.4f);  // the slider shows the stored volume
    auto* go = GameObject::Create("Settings");
    go->SetActive(false);
    auto* s = go->AddComponent<GameSettings>();
    s->musicSlider = Ref<Slider>(GameObject::Create("Music", go->transform())->AddComponent<Slider>());
    // A tab's index is its quality level: 0 is low and 2 is high.
    for (int i = 0; i < 3; ++i) s->graphicsTabs.push_back({Ref<GameObject>(GameObject::Create("Hover"))});
    go->SetActive(true);
    EXPECT_FLOAT_EQ(s->musicSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(SaveData::Instance->musicVol, 0.4f);
    EXPECT_TRUE(s->graphicsTabs[0].selectedHoverImg->activeSelf());
    // The image is switched off for the chosen tab and on for the others. No level is stored here,
    // which reads as high, so tab 2 is the one that is off.
    EXPECT_FALSE(s->graphicsTabs[2].selectedHoverImg->activeSelf()) << "the tab of the level in use (high)";
    EXPECT_TRUE(s->graphicsTabs[1].selectedHoverImg->activeSelf());
    // With three tabs the valid indices end at 2.
    s->OnClickGraphicButton(9);  // beyond the list: nothing
    s->GetMusicValueFromSlider(0.7f);
    EXPECT_FLOAT_EQ(SaveData::Instance->musicVol, 0.7f);
}

TEST_F(ProfileEditor, GraphicsTabsApplyAndKeepTheLevel) {
    auto* go = GameObject::Create("Settings");
    go->SetActive(false);
    auto* s = go->AddComponent<GameSettings>();
    for (int i = 0; i < 3; ++i) s->graphicsTabs.push_back({Ref<GameObject>(GameObject::Create("Hover"))});
    go->SetActive(true);
    s->OnClickGraphicButton(0);
    EXPECT_EQ(QualitySettings::level(), QualityLevel::Low);
    // The fallback of -1 tells a stored 0, which is low, from a key that was not written at all.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::GraphicsQuality, -1), 0);
    EXPECT_FALSE(s->graphicsTabs[0].selectedHoverImg->activeSelf());
    // Opening the panel again shows the choice and changes nothing.
    go->SetActive(false);
    // Switched on by hand while the panel is closed, so that reopening has to switch it off again
    // from the stored level.
    s->graphicsTabs[0].selectedHoverImg->SetActive(true);
    go->SetActive(true);
    EXPECT_FALSE(s->graphicsTabs[0].selectedHoverImg->activeSelf());
    EXPECT_EQ(QualitySettings::level(), QualityLevel::Low);
    EXPECT_EQ(StoredGraphicsQuality(), QualityLevel::Low);
    s->OnClickGraphicButton(2);
    EXPECT_EQ(QualitySettings::level(), QualityLevel::High);

    // A stored value that is no level reads as high, with a warning.
    PlayerPrefs::SetInt(PrefKeys::GraphicsQuality, 7);
    EXPECT_EQ(StoredGraphicsQuality(), QualityLevel::High);
    EXPECT_TRUE(log.Contains("not a graphics level"));
    // Text under a key meant for a number is treated like an unknown level and also reads as high.
    PlayerPrefs::SetString(PrefKeys::GraphicsQuality, "ultra");
    EXPECT_EQ(StoredGraphicsQuality(), QualityLevel::High);
}
