#pragma once
// The saved-progress record, mirrored in SavedGame.json. The JSON holds the
// public fields in the order below; the integrity hash covers only the fields
// SaveObjectCreator copies.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct UnlockEntry {
    bool isUnlocked = false;
    explicit UnlockEntry(bool unlocked = false) : isUnlocked(unlocked) {}
};
using PlayerDatas = UnlockEntry;
using LevelData = UnlockEntry;
using ItemData = UnlockEntry;

class SaveData {
public:
    static inline std::unique_ptr<SaveData> Instance;

    bool firstTime = true;
    int lastSelectedVehicle = 0;
    std::vector<PlayerDatas> playerData;
    std::vector<LevelData> levelData;
    std::vector<LevelData> tireData, paintData, shadowData, textureData, lightData;
    std::string hashOfSaveData;
    int lastSelectedLevel = 0;
    int lastSelectedTire = 0, lastSelectedPaint = 0, lastSelectedShadow = 0, lastSelectedTexture = 0,
        lastSelectedLight = 0;
    int coins = 0;
    int currentSelectedMode = 0;
    float musicVol = 1;
    float sfxVol = 1;
    int currentSelectedAvatar = 0, currentSelectedFlag = 0, currentSelectedFrame = 0;
    std::string playerName, playerAge;
    bool onceInASession = false;
    int lastSelectedControlSettings = 0;
    int lastSelectedWeather = 0;
    std::vector<ItemData> weatherData;

    // Device memory in whole gigabytes; never written to the file.
    int Ram = 0;

    // A fresh record holding only the fields the integrity hash covers.
    SaveData SaveObjectCreator() const;

    nlohmann::ordered_json ToJson() const;
    // Overwrites the fields present in `j`; others keep their values. Returns false, with
    // the first bad field in `problem`, when `j` is not an object or a field has the wrong
    // type (the record is then partly overwritten: callers reset it).
    bool FromJson(const nlohmann::json& j, std::string* problem = nullptr);
};
