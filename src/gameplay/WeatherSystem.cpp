/*
 * Keeps one unlock flag for each weather card in step with the save record, and puts the chosen
 * card's sky, light and particles into effect. Start first matches the record to the card list,
 * then shows the last saved choice. A later pick by index takes effect at once if the card is
 * unlocked; otherwise a rewarded advert runs, and its success callback unlocks the card before
 * applying it. ShowCard draws the state of a card for both the startup path and later picks.
 */
#include "gameplay/WeatherSystem.h"

#include <nlohmann/json.hpp>

#include "ads/AdsController.h"
#include "menus/UIManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "progress/GPDataBase.h"
#include "progress/SaveData.h"

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void ShowCard(const WeatherData& card, bool selected) {
    Show(card.directionalLight, selected);
    Show(card.particlesParent, selected);
    Show(card.hoverImage, selected);
    // The advert mark follows the lock and not the selection, so a card's isUnlock must be up to
    // date before this is called.
    Show(card.adImage, !card.isUnlock);
}
}  // namespace

void WeatherSystem::Start() {
    // Must come first: it loads the unlock flags that the later ShowCard calls read, and makes
    // sure there is a saved entry for each card.
    ManageWeatherDataBase();
    int last = SaveData::Instance ? SaveData::Instance->lastSelectedWeather : 0;
    if (!Valid(last)) {
        Debug::LogWarning("Weather cards: saved weather " + std::to_string(last) + " is not a card, showing the first");
        last = 0;
    }
    SetWeatherData(static_cast<::Weathers>(last));
}

void WeatherSystem::ManageWeatherDataBase() {
    if (!SaveData::Instance) return;
    auto& entries = SaveData::Instance->weatherData;
    // Adds entries until the record is as long as the card list, so the loop below and UnlockCard
    // can index it by card number. The argument is true only while the list is empty: three cards
    // and no entries give true, false, false, while a record that already has one entry gains only
    // false ones.
    for (loopIndex = 0; entries.size() < Weathers.size(); ++loopIndex)
        entries.emplace_back(entries.empty());
    for (size_t i = 0; i < Weathers.size(); ++i) {
        Weathers[i].isUnlock = entries[i].isUnlocked;
        Show(Weathers[i].adImage, !Weathers[i].isUnlock);
    }
}

void WeatherSystem::SetWeatherData(::Weathers kind) {
    weatherIndex = static_cast<int>(kind);
    for (auto& card : Weathers) {
        const bool chosen = card.weathertype == kind;
        if (chosen) {
            RenderSettings::skybox = card.skyBoxMaterial;
            // The card shown at startup counts as unlocked in memory; nothing is written to the
            // record here.
            card.isUnlock = true;
        } else {
            Debug::Log("DisableHover");
        }
        ShowCard(card, chosen);
    }
}

void WeatherSystem::SetWeatherData(int index) {
    if (!Valid(index)) return;
    if (Weathers[static_cast<size_t>(index)].isUnlock) {
        ApplyWeather(index);
        return;
    }
    if (!AdsController::Instance) {
        NoInternetDetected();
        return;
    }
    // The advert's outcome can arrive after this component is gone, so both callbacks hold a Ref
    // and test it before use.
    Ref<WeatherSystem> self(this);
    AdsController::Instance->ShowRewardedAd_Menu(
        [self, index] {
            if (!self) return;
            // Unlocking goes first so that ApplyWeather, which redraws the cards, already hides
            // this one's advert mark.
            self->UnlockCard(index);
            self->ApplyWeather(index);
        },
        [self] {
            if (self) self->NoInternetDetected();
        });
}

void WeatherSystem::ApplyWeather(int index) {
    if (!Valid(index)) return;
    for (size_t i = 0; i < Weathers.size(); ++i) ShowCard(Weathers[i], static_cast<int>(i) == index);
    RenderSettings::skybox = Weathers[static_cast<size_t>(index)].skyBoxMaterial;
    if (SaveData::Instance) SaveData::Instance->lastSelectedWeather = index;
}

// Unlocks are kept in the save file, so a card bought with an advert stays open.
void WeatherSystem::UnlockCard(int index) {
    if (!Valid(index)) return;
    Weathers[static_cast<size_t>(index)].isUnlock = true;
    if (!SaveData::Instance) return;
    // Unchecked access to the record; it relies on ManageWeatherDataBase having grown the list to
    // the number of cards.
    SaveData::Instance->weatherData[static_cast<size_t>(index)].isUnlocked = true;
    GPDataBase::SaveProgress();
}

void WeatherSystem::OnClickWeatherCardNextPanel(int index) {
    // A locked or out-of-range card takes the next button away, so the player can't go on with it.
    if (!Valid(index) || !Weathers[static_cast<size_t>(index)].isUnlock) {
        Show(nextButton, false);
        return;
    }
    Show(nextButton, true);
    if (UIManager::instance) UIManager::instance->WeatherSelection(index);
}

void WeatherSystem::NoInternetDetected() { Show(noAdAvailable, true); }

void WeatherSystem::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        std::vector<bool> unlocked;
        for (const auto& card : Weathers) unlocked.push_back(card.isUnlock);
        out["unlocked"] = unlocked;
        out["weatherIndex"] = weatherIndex;
    });
    t.Copied(Weathers);
    t.Copied(nextButton);
    t.Copied(noAdAvailable);
    t.Copied(loopIndex);
    t.Copied(weatherIndex);
}
