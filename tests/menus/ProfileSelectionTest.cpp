/*
 * Checks that profile choices outlive the page that made them. The country and name come from
 * PlayerPrefs and are shown when the page becomes active, while the card's frame and player name
 * go through SaveData and are read back by GPDataBase. Each test gets its own data folder and a
 * new SaveData.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "menus/AvatarSelection.h"
#include "menus/ProfileSelection.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Sprites.h"
#include "progress/GPDataBase.h"
#include "progress/PrefKeys.h"
#include "progress/SaveData.h"
#include "support/EngineFixture.h"

namespace {
class ProfilePages : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::Reset();
        // The folder carries the name of the running test, so two tests never share saved
        // progress.
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("tt-profile-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        PersistentData::SetRoot(dir_);
        SaveData::Instance = std::make_unique<SaveData>();
    }
    void TearDown() override {
        // The order matters: saved state and engine go while the test folder is still the data
        // root, then the root goes back to its default, and only then is the folder deleted.
        SaveData::Instance.reset();
        EngineFixture::TearDown();
        PersistentData::SetRoot(PersistentData::DefaultRoot());
        std::filesystem::remove_all(dir_);
        PlayerPrefs::Reset();
    }
    // A button with a picture and its mark.
    Button* Choice(Transform* parent, const std::string& name, GameObject*& mark) {
        auto* go = GameObject::Create(name, parent);
        mark = GameObject::Create("Selected", go->transform());
        mark->SetActive(false);
        // The ring's argument grows with the parent's child count, which already includes this
        // button, so each choice gets a different picture: 0.05 for the first child, 0.1 for the
        // second.
        go->AddComponent<Image>()->sprite = Sprites::Ring(0.05f * static_cast<float>(parent->childCount()));
        return go->AddComponent<Button>();
    }
    std::filesystem::path dir_;
};
}  // namespace

TEST_F(ProfilePages, StoredChoicesComeBackAndABrokenOneShowsNothingWithALogLine) {
    struct Case {
        int country;
        // With three countries, 1 is a valid index, while 9 and -3 fall outside the list on either
        // side.
        bool shown;
    } cases[] = {{1, true}, {9, false}, {-3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        PlayerPrefs::SetInt(PrefKeys::Country, c.country);
        PlayerPrefs::SetString(PrefKeys::SavedName, "Ada");
        auto* page = GameObject::Create("Page");
        // Inactive while it is filled, since the stored choices are applied once the page is
        // switched on.
        page->SetActive(false);
        auto* p = page->AddComponent<ProfileSelection>();
        std::vector<GameObject*> marks(3);
        for (int i = 0; i < 3; ++i) {
            p->countryButtons.push_back(
                Ref<Button>(Choice(page->transform(), "Flag" + std::to_string(i), marks[i])));
            p->countrySelected.push_back(Ref<GameObject>(marks[i]));
            auto* label = GameObject::Create("Name", page->transform())->AddComponent<Text>();
            label->text = "Land" + std::to_string(i);
            p->countryNames.push_back(Ref<Text>(label));
        }
        p->countryNameText = Ref<Text>(GameObject::Create("Chosen", page->transform())->AddComponent<Text>());
        p->CSelectedframe = Ref<Image>(GameObject::Create("Flag", page->transform())->AddComponent<Image>());
        p->nameField =
            Ref<InputField>(GameObject::Create("Field", page->transform())->AddComponent<InputField>());
        // A new capture for each case, started before activation, so a log line from an earlier
        // case cannot satisfy this one.
        LogCapture capture;
        page->SetActive(true);
        Step();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(marks[i]->activeSelf(), c.shown && i == c.country) << i;
        // The name is fixed as "Land1" because 1 is the only index in the cases that is shown.
        EXPECT_EQ(p->countryNameText->text, c.shown ? "Land1" : "");
        EXPECT_EQ(p->CSelectedframe->sprite != nullptr, c.shown);
        EXPECT_EQ(capture.Contains("Profile: no country"), !c.shown);
        EXPECT_EQ(p->nameField->text(), "Ada");
        EXPECT_EQ(p->nameField->characterLimit, ProfileSelection::kNameLimit);
        DestroyImmediate(page);
    }
}

TEST_F(ProfilePages, TheCardKeepsItsChoicesInTheSavedProgressAcrossRuns) {
    auto* page = GameObject::Create("Card");
    auto* card = page->AddComponent<AvatarSelection>();
    std::vector<GameObject*> hovers(3);
    for (int i = 0; i < 3; ++i) {
        Choice(page->transform(), "Frame" + std::to_string(i), hovers[i]);
        // GetChild(i) finds frame i only because the frames are the page's first children; the
        // "Shown" image is added after them.
        card->frameSprites.push_back(
            {Ref<GameObject>(page->transform()->GetChild(i)->gameObject()), Ref<GameObject>(hovers[i])});
    }
    card->frameImg = Ref<Image>(GameObject::Create("Shown", page->transform())->AddComponent<Image>());
    Step();
    card->SelectFrame(2);
    EXPECT_TRUE(hovers[2]->activeSelf());
    const auto chosen = card->frameImg->sprite;
    ASSERT_NE(chosen, nullptr);
    card->SelectFrame(7);  // outside the list: no highlight, the picture stays, the index is still kept
    for (auto* h : hovers) EXPECT_FALSE(h->activeSelf());
    EXPECT_EQ(card->frameImg->sprite, chosen);
    card->GetUserName("Ada");

    // The next run reads the file back.
    SaveData::Instance = std::make_unique<SaveData>();
    GPDataBase::LoadProgress();
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->currentSelectedFrame, 7);
    EXPECT_EQ(SaveData::Instance->playerName, "Ada");
}
