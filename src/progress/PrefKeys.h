/*
 * Supplies the strings under which the game's code finds its values in the preference store. Fixed
 * keys are constants, and numbered ones are put together by small functions. A string here must
 * stay as it is, odd spellings included, because values already stored under it would no longer be
 * found.
 */
#pragma once
// Every preference-store key of the game, in one place.
#include <string>

namespace PrefKeys {
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Gems = "Gems";
inline constexpr const char* SelectedMode = "SelectedMode";
inline constexpr const char* Mode = "mode";
inline constexpr const char* SelectedWeather = "SelectedWeather";
inline constexpr const char* SelectedLevel = "SelectedLevel";
inline constexpr const char* HighestUnlockedLevel = "HighestUnlockedLevel";
inline constexpr const char* SelectedCar = "SelectedCar";
inline constexpr const char* SelectedCharacter = "SelectedCharacter";
inline constexpr const char* SelectedGun = "SelectedGun";
inline constexpr const char* TotalPurchasedCharacterWithCoins = "TotalPurchasedCharacterWithCoins";
// Set to 1 once the profile has been saved; until then the profile editor hides its back button.
inline constexpr const char* ProfileData = "ProfileData";
inline constexpr const char* Pollicy = "Pollicy";
inline constexpr const char* SavedName = "SavedName";
// Stored as a string, just as typed, so it must be read with GetString.
inline constexpr const char* SavedAge = "SavedAge";
// 0 for the male button, 1 for the female one.
inline constexpr const char* Gender = "Gender";
// The position of the chosen button in the editor's list, as for Pic and Logo, so reordering those
// lists changes what a stored number means.
inline constexpr const char* Country = "Country";
inline constexpr const char* Pic = "Pic";
inline constexpr const char* Logo = "Logo";
inline constexpr const char* Avater = "Avater";
inline constexpr const char* SFXVolume = "SFXVolume";
// The settings panel fills its music slider from this key.
inline constexpr const char* BGVolume = "BGVolume";
inline constexpr const char* MusicVolume = "MusicVolume";
inline constexpr const char* LastClaimTime = "LastClaimTime";
inline constexpr const char* RewardDayIndex = "RewardDayIndex";
inline constexpr const char* LastClaimDate = "LastClaimDate";
inline constexpr const char* RewardDay = "RewardDay";
inline constexpr const char* AdsRemoved = "AdsRemoved";
inline constexpr const char* GraphicsQuality = "GraphicsQuality";  // 0 low, 1 medium, 2 high

// Keys with an index in them.
inline std::string LevelUnlocked(int n) { return "Level_" + std::to_string(n) + "_Unlocked"; }
// There is no underscore after "Level" here: 3 gives "Level3_CompletionTime", while LevelUnlocked
// gives "Level_3_Unlocked".
inline std::string LevelCompletionTime(int n) { return "Level" + std::to_string(n) + "_CompletionTime"; }
inline std::string CarUnlocked(int i) { return "Car_" + std::to_string(i) + "_Unlocked"; }
inline std::string CharacterUnlocked(int i) { return "Character_" + std::to_string(i) + "_Unlocked"; }
inline std::string GunUnlocked(int i) { return "Gun_" + std::to_string(i) + "_Unlocked"; }

// Defaults that differ from the store's own (0, 0.0, "").
inline constexpr int SpinWheelCoinsDefault = 300;
// Passed as the fallback when reading, since the store's own 0 would start a new player with
// silent effects.
inline constexpr float SFXVolumeDefault = 1.0f;
inline constexpr float BGVolumeDefault = 0.25f;
}  // namespace PrefKeys
