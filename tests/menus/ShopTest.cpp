/*
 * Checks the character, gun and vehicle shops and the catalogue that fills them. A shop test
 * usually sets preferences, builds a shop with hidden preview models, runs one frame and then
 * calls the methods behind the buttons. Results are read from the four button states, the preview
 * models and the stored coins and unlocks. The catalogue tests load JSON directly and check that
 * bad or absent data still yields usable items.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menus/CarSelection.h"
#include "menus/CharacterSelection.h"
#include "menus/GunSelection.h"
#include "menus/MenuCatalog.h"
#include "menus/UIManager.h"
#include "progress/PrefKeys.h"
#include "menus/MenuTestSupport.h"

namespace {
class ShopTest : public MenuFixture {
protected:
    // The buttons and notices every shop has, and the preview models of its items.
    template <class Shop>
    Shop* Dress(Shop* shop, int items) {
        shop->buyButton = Ref<GameObject>(Hidden("Buy"));
        shop->unlockButton = Ref<GameObject>(Hidden("Unlock"));
        shop->useButton = Ref<GameObject>(Hidden("Use"));
        shop->NotEnoughCash = Ref<GameObject>(Hidden("NotEnoughCash"));
        shop->comingSoon = Ref<GameObject>(Hidden("ComingSoon"));
        shop->priceText = Ref<Text>(GameObject::Create("Price")->AddComponent<Text>());
        shop->ScoreText = Ref<Text>(GameObject::Create("Score")->AddComponent<Text>());
        // Models are appended, while the shops pick theirs from index 0, so a test should dress
        // only one shop.
        for (int i = 0; i < items; ++i) models.push_back(Hidden("Model"));
        return shop;
    }
    // Dress must run first because it creates the models used here. The Step at the end lets the
    // shop start up and load its saved unlocks, so tests write their preferences before calling
    // this.
    CharacterSelection* Characters(std::vector<int> prices) {
        auto* shop = Dress(GameObject::Create("Characters")->AddComponent<CharacterSelection>(),
                           static_cast<int>(prices.size()));
        for (size_t i = 0; i < prices.size(); ++i) {
            CharacterInfo c;
            c.price = prices[i];
            // The statistic bars are measured out of 100, so this gives a target fill of 0.8.
            c.speed = 80;
            c.characterPrefab = Ref<GameObject>(models[i]);
            shop->characters.push_back(c);
        }
        Step();
        return shop;
    }
    // Buy, unlock, use, coming soon.
    std::array<bool, 4> Buttons(const ItemSelection& s) const {
        return {s.buyButton->activeSelf(), s.unlockButton->activeSelf(), s.useButton->activeSelf(),
                s.comingSoon->activeSelf()};
    }
    UIManager* Menu() {
        auto* go = Hidden("UIManager");
        auto* menu = go->AddComponent<UIManager>();
        // One panel per index, so any panel the menu opens has an object behind it.
        for (int i = 0; i < kMenuPanelCount; ++i)
            menu->uiPanels.push_back(Ref<GameObject>(GameObject::Create("Panel" + std::to_string(i))));
        menu->adNotAvailable = Ref<GameObject>(Hidden("AdNotAvailable"));
        // Written before the object is activated, so the menu's startup code already finds it.
        PlayerPrefs::SetInt(PrefKeys::ProfileData, 1);
        go->SetActive(true);
        return menu;
    }
    std::vector<GameObject*> models;
};

TEST_F(ShopTest, FreshPreferencesShowTheFirstItemUsableAndTheRestLocked) {
    auto* shop = Characters({500, 1000, 2000});
    // The first item is usable for its place in the list, not its price: it costs 500 here and the
    // player has no coins.
    EXPECT_TRUE(shop->characters[0].isFirstCharacter);
    EXPECT_EQ(Buttons(*shop), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_TRUE(models[0]->activeSelf());
    shop->SelectNextCharacter();
    EXPECT_EQ(Buttons(*shop), (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(shop->priceText->text, "1000");
    EXPECT_FALSE(models[0]->activeSelf());
    EXPECT_TRUE(models[1]->activeSelf());
    EXPECT_TRUE(log.Contains("Coins Player Have: 0"));
}

TEST_F(ShopTest, CarouselWrapsBothWays) {
    auto* shop = Characters({0, 10, 20});
    shop->SelectPreviousCharacter();
    EXPECT_EQ(shop->selectedCharacterIndex, 2);
    EXPECT_TRUE(models[2]->activeSelf());
    shop->SelectNextCharacter();
    EXPECT_EQ(shop->selectedCharacterIndex, 0);
    EXPECT_TRUE(models[0]->activeSelf());
    EXPECT_FALSE(models[2]->activeSelf());
}

TEST_F(ShopTest, BuyingAtExactlyTheBalanceLeavesZero) {
    // The balance equals the price, so the purchase has to accept equality and not only a larger
    // balance.
    PlayerPrefs::SetInt(PrefKeys::Coins, 1500);
    auto* shop = Characters({0, 1500});
    shop->SelectNextCharacter();
    shop->UnlockCharacter();
    // The fallback of -1 makes sure that the 0 was really stored and is not just a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins, -1), 0);
    EXPECT_EQ(shop->ScoreText->text, "0");
    EXPECT_TRUE(shop->characters[1].unlocked);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CharacterUnlocked(1)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::TotalPurchasedCharacterWithCoins), 1);
    EXPECT_EQ(Buttons(*shop), (std::array<bool, 4>{false, false, true, false}));
}

TEST_F(ShopTest, TooFewCoinsShowsTheNoticeForTwoSecondsAndChangesNothing) {
    // One coin short of the price, the closest case that must be refused.
    PlayerPrefs::SetInt(PrefKeys::Coins, 1499);
    auto* shop = Characters({0, 1500});
    shop->SelectNextCharacter();
    shop->UnlockCharacter();
    EXPECT_TRUE(shop->NotEnoughCash->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 1499);
    EXPECT_FALSE(shop->characters[1].unlocked);
    // The checks fall at 1.8 s and 2.2 s, on either side of the two seconds that the notice stays
    // up.
    Simulate(1.8f);
    EXPECT_TRUE(shop->NotEnoughCash->activeSelf());
    Simulate(0.4f);
    EXPECT_FALSE(shop->NotEnoughCash->activeSelf());
}

TEST_F(ShopTest, CoinsGrantedWhileTheShopIsOpenAreKept) {
    PlayerPrefs::SetInt(PrefKeys::Coins, 100);
    auto* shop = Characters({0, 1500});
    shop->SelectNextCharacter();
    // The shop opened with 100 coins. A purchase judged by that older balance would be refused;
    // reading the store again gives 5000 - 1500 = 3500.
    PlayerPrefs::SetInt(PrefKeys::Coins, 5000);  // e.g. the daily reward, while the item is on show
    shop->UnlockCharacter();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 3500);
}

TEST_F(ShopTest, SavedUnlocksAreLoaded) {
    PlayerPrefs::SetInt(PrefKeys::CharacterUnlocked(2), 1);
    auto* shop = Characters({0, 10, 20});
    EXPECT_FALSE(shop->characters[1].unlocked);
    EXPECT_TRUE(shop->characters[2].unlocked);
}

TEST_F(ShopTest, ALockedGunShowsOnlyComingSoon) {
    // Far more than the price of 100, so the refusal below cannot come from a lack of coins.
    PlayerPrefs::SetInt(PrefKeys::Coins, 10000);
    auto* shop = Dress(GameObject::Create("Guns")->AddComponent<GunSelection>(), 2);
    for (int i = 0; i < 2; ++i) {
        GunInfo g;
        g.price = 100 * i;
        g.gunPrefab = Ref<GameObject>(models[static_cast<size_t>(i)]);
        shop->guns.push_back(g);
    }
    Step();
    EXPECT_EQ(Buttons(*shop), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(shop->priceText->text, "Buy : 0");
    shop->SelectNextGun();
    EXPECT_EQ(Buttons(*shop), (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(shop->priceText->text, "Buy : 100");
    // Both calls must leave the locked gun as it was: no unlock, no coins spent and no selection
    // stored.
    shop->UnlockGun();
    shop->UseTheGun();
    EXPECT_FALSE(shop->guns[1].unlocked);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Coins), 10000);
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::SelectedGun));
}

TEST_F(ShopTest, VehicleConfirmStoresTheGameplayIndexAndOpensCharacters) {
    auto* menu = Menu();
    auto* shop = Dress(GameObject::Create("Cars")->AddComponent<CarSelection>(), 3);
    // Shop order and gameplay order differ: position 1 in the shop is vehicle 2 in play, and that
    // is the number to be stored.
    const int gameplay[] = {4, 2, 0};
    for (int i = 0; i < 3; ++i) {
        CarInfo c;
        c.price = 100 * i;
        c.indexInGamePlay = gameplay[i];
        c.carPrefab = Ref<GameObject>(models[static_cast<size_t>(i)]);
        // Switched on so that the later check proves the shop hid them; the models start hidden
        // otherwise.
        models[static_cast<size_t>(i)]->SetActive(true);
        shop->cars.push_back(c);
    }
    // Set before the first frame, which loads the unlocks; a locked vehicle could not be
    // confirmed.
    PlayerPrefs::SetInt(PrefKeys::CarUnlocked(1), 1);
    Step();
    EXPECT_FALSE(models[2]->activeSelf()) << "the vehicle shop hides every preview first";
    shop->SelectNextCar();
    shop->UseTheCar();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedCar, -1), 2);
    EXPECT_EQ(menu->OpenPanelIndex(), static_cast<int>(MenuPanel::CharacterSelection));
}

TEST_F(ShopTest, CharacterConfirmOpensTheLoadingPanelOfTheMode) {
    auto* menu = Menu();
    PlayerPrefs::SetInt(PrefKeys::SelectedMode, 1);
    auto* shop = Characters({0, 10});
    shop->UseTheCharacter();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SelectedCharacter, -1), 0);
    EXPECT_EQ(menu->OpenPanelIndex(), static_cast<int>(MenuPanel::LoadingOpenWorld));
    EXPECT_TRUE(log.Contains("Selected Character: 0"));
    EXPECT_TRUE(log.Contains("MainMenu Complete"));
}

TEST_F(ShopTest, RewardedUnlockWithoutAdvertsShowsTheNoticeAndKeepsTheLock) {
    auto* menu = Menu();
    auto* shop = Characters({0, 10});
    shop->SelectNextCharacter();
    // With no advert to play, the request ends in the notice and grants nothing. The reward is
    // then delivered by hand to test that path alone.
    shop->UnlockCharacterWithAd();
    EXPECT_TRUE(menu->adNotAvailable->activeSelf());
    EXPECT_FALSE(shop->characters[1].unlocked);
    shop->GiveReward();  // a reward that does arrive unlocks without coins or a purchase count
    EXPECT_TRUE(shop->characters[1].unlocked);
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::TotalPurchasedCharacterWithCoins));
}

TEST_F(ShopTest, StatisticBarsEaseTowardTheItem) {
    auto* shop = Characters({0});
    // The bar is attached after the shop's first frame, so the next Step is the first to move it
    // and starts from 0.
    auto* bar = GameObject::Create("Bar")->AddComponent<Image>();
    bar->SetFillAmount(0);
    shop->bars[0].fill = Ref<Image>(bar);
    Step();
    // One step covers 5/60 of the way from 0 to 0.8, about 0.067. Three seconds later the bar is
    // within 0.001 of its target.
    EXPECT_NEAR(bar->fillAmount(), 0.8f * 5 / 60, 1e-4);
    Simulate(3);
    EXPECT_NEAR(bar->fillAmount(), 0.8f, 1e-3);
}

// ---- the catalogue file --------------------------------------------------------------------

const std::filesystem::path kDataDir = std::filesystem::path(__FILE__).parent_path() / "../../data";

TEST(MenuCatalogTest, TheGameCatalogueHasEveryShopItem) {
    const MenuCatalog c = MenuCatalog::Load(kDataDir / "catalog.json");
    ASSERT_EQ(c.characters.size(), 5u);
    ASSERT_EQ(c.cars.size(), 5u);
    ASSERT_EQ(c.guns.size(), 4u);
    EXPECT_EQ(c.characters[0].info.price, 0);
    EXPECT_EQ(c.cars[0].info.price, 0);
    EXPECT_EQ(c.guns[0].info.price, 0);
    std::vector<bool> seen(5, false);
    for (auto& car : c.cars) {
        // These two stop the test on a bad index, because the value is used to address the list
        // just below.
        ASSERT_GE(car.info.indexInGamePlay, 0);
        ASSERT_LT(car.info.indexInGamePlay, 5);
        // Five vehicles with indices from 0 to 4 and no repeats means that each gameplay vehicle
        // is sold exactly once.
        EXPECT_FALSE(seen[static_cast<size_t>(car.info.indexInGamePlay)]) << car.info.carName;
        seen[static_cast<size_t>(car.info.indexInGamePlay)] = true;
        // A vehicle priced at 0 passes only if it has a speed, so an entry left entirely blank is
        // caught.
        EXPECT_GT(car.info.price + (car.info.speed > 0 ? 1 : 0), 0);
    }
    EXPECT_FALSE(c.privacyPolicyAddress.empty());
}

TEST(MenuCatalogTest, BrokenFieldsAreNamedAndFallBack) {
    LogCapture log;
    const auto file = std::filesystem::temp_directory_path() / "tt_menus_catalog_broken.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it. It holds three faults: a price given as text, a character without a
    // speed, and no list of vehicles.
    std::ofstream(file) << R"({"characters": [{"name": "A", "price": "cheap", "speed": 50, "power": 1,
        "health": 1, "strength": 1}, {"name": "B", "price": 10, "power": 1, "health": 1, "strength": 1}],
        "guns": [{"name": "G", "price": 5, "accuracy": 1, "firerate": 1, "damage": 1, "range": 1}]})";
    const MenuCatalog c = MenuCatalog::Load(file);
    // Deleted before the checks, so a failed assertion does not leave it behind.
    std::filesystem::remove(file);
    EXPECT_TRUE(log.Contains("tt_menus_catalog_broken.json: characters[0]: price"));
    EXPECT_TRUE(log.Contains("characters[1]: speed: missing"));
    EXPECT_TRUE(log.Contains("vehicles"));
    ASSERT_EQ(c.characters.size(), 2u);
    // A fault in one field costs only that field: B lacks a speed but keeps its price of 10.
    EXPECT_EQ(c.characters[1].info.price, 10);
    EXPECT_EQ(c.guns[0].info.price, 0) << "the first entry is always free";
    EXPECT_EQ(c.cars.size(), 1u) << "a missing list still gives one free vehicle";
}

// With nothing to read, each list still gets one entry, so the shops have a first item to show,
// and the log names the path that failed.
TEST(MenuCatalogTest, AMissingFileGivesOneFreeItemOfEach) {
    LogCapture log;
    const MenuCatalog c = MenuCatalog::Load("/nonexistent/catalog.json");
    EXPECT_TRUE(log.Contains("catalog.json"));
    EXPECT_EQ(c.characters.size(), 1u);
    EXPECT_EQ(c.cars.size(), 1u);
    EXPECT_EQ(c.guns.size(), 1u);
}
}  // namespace
