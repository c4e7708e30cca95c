#include "progress/SaveData.h"

namespace {
nlohmann::ordered_json Entries(const std::vector<UnlockEntry>& list) {
    auto a = nlohmann::ordered_json::array();
    for (auto& e : list) a.push_back({{"isUnlocked", e.isUnlocked}});
    return a;
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->get<std::string>();
        else if (it->is_null()) field.clear();
    } else if constexpr (std::is_same_v<T, float>) {
        if (it->is_number()) field = it->get<float>();
    } else {
        if (it->is_number_integer()) field = it->get<T>();
    }
}

void ReadEntries(const nlohmann::json& j, const char* key, std::vector<UnlockEntry>& list) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    list.clear();
    for (auto& e : *it) {
        bool unlocked = e.is_object() && e.value("isUnlocked", false);
        list.emplace_back(unlocked);
    }
}
}  // namespace

SaveData SaveData::SaveObjectCreator() const {
    SaveData s;
    s.lastSelectedPaint = lastSelectedPaint;
    s.lastSelectedTire = lastSelectedTire;
    s.lastSelectedShadow = lastSelectedShadow;
    s.lastSelectedTexture = lastSelectedTexture;
    s.lastSelectedLight = lastSelectedLight;
    s.currentSelectedFrame = currentSelectedFrame;
    s.currentSelectedAvatar = currentSelectedAvatar;
    s.musicVol = musicVol;
    s.sfxVol = sfxVol;
    s.currentSelectedFlag = currentSelectedFlag;
    s.playerName = playerName;
    s.playerAge = playerAge;
    s.levelData = levelData;
    s.currentSelectedMode = currentSelectedMode;
    s.coins = coins;
    s.lastSelectedVehicle = lastSelectedVehicle;
    s.firstTime = firstTime;
    s.playerData = playerData;
    return s;
}

nlohmann::ordered_json SaveData::ToJson() const {
    nlohmann::ordered_json j;
    j["firstTime"] = firstTime;
    j["lastSelectedVehicle"] = lastSelectedVehicle;
    j["playerData"] = Entries(playerData);
    j["levelData"] = Entries(levelData);
    j["tireData"] = Entries(tireData);
    j["paintData"] = Entries(paintData);
    j["shadowData"] = Entries(shadowData);
    j["textureData"] = Entries(textureData);
    j["lightData"] = Entries(lightData);
    j["hashOfSaveData"] = hashOfSaveData;
    j["lastSelectedLevel"] = lastSelectedLevel;
    j["lastSelectedTire"] = lastSelectedTire;
    j["lastSelectedPaint"] = lastSelectedPaint;
    j["lastSelectedShadow"] = lastSelectedShadow;
    j["lastSelectedTexture"] = lastSelectedTexture;
    j["lastSelectedLight"] = lastSelectedLight;
    j["coins"] = coins;
    j["currentSelectedMode"] = currentSelectedMode;
    j["musicVol"] = musicVol;
    j["sfxVol"] = sfxVol;
    j["currentSelectedAvatar"] = currentSelectedAvatar;
    j["currentSelectedFlag"] = currentSelectedFlag;
    j["currentSelectedFrame"] = currentSelectedFrame;
    j["playerName"] = playerName;
    j["playerAge"] = playerAge;
    j["onceInASession"] = onceInASession;
    j["lastSelectedControlSettings"] = lastSelectedControlSettings;
    j["lastSelectedWeather"] = lastSelectedWeather;
    j["weatherData"] = Entries(weatherData);
    return j;
}

bool SaveData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    Read(j, "firstTime", firstTime);
    Read(j, "lastSelectedVehicle", lastSelectedVehicle);
    ReadEntries(j, "playerData", playerData);
    ReadEntries(j, "levelData", levelData);
    ReadEntries(j, "tireData", tireData);
    ReadEntries(j, "paintData", paintData);
    ReadEntries(j, "shadowData", shadowData);
    ReadEntries(j, "textureData", textureData);
    ReadEntries(j, "lightData", lightData);
    Read(j, "hashOfSaveData", hashOfSaveData);
    Read(j, "lastSelectedLevel", lastSelectedLevel);
    Read(j, "lastSelectedTire", lastSelectedTire);
    Read(j, "lastSelectedPaint", lastSelectedPaint);
    Read(j, "lastSelectedShadow", lastSelectedShadow);
    Read(j, "lastSelectedTexture", lastSelectedTexture);
    Read(j, "lastSelectedLight", lastSelectedLight);
    Read(j, "coins", coins);
    Read(j, "currentSelectedMode", currentSelectedMode);
    Read(j, "musicVol", musicVol);
    Read(j, "sfxVol", sfxVol);
    Read(j, "currentSelectedAvatar", currentSelectedAvatar);
    Read(j, "currentSelectedFlag", currentSelectedFlag);
    Read(j, "currentSelectedFrame", currentSelectedFrame);
    Read(j, "playerName", playerName);
    Read(j, "playerAge", playerAge);
    Read(j, "onceInASession", onceInASession);
    Read(j, "lastSelectedControlSettings", lastSelectedControlSettings);
    Read(j, "lastSelectedWeather", lastSelectedWeather);
    ReadEntries(j, "weatherData", weatherData);
    return true;
}
