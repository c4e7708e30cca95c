/*
 * Turns the SaveData record into JSON and back, and makes the reduced copy that the save hash is
 * computed from. Writing uses an ordered JSON object, which keeps keys in the order they were
 * added, so equal records give equal text. Reading passes every field through a Reader that checks
 * type and range and remembers the first problem. A key missing from the file leaves its field as
 * it was. A new saved field needs the same key in both ToJson and FromJson.
 */
#include "progress/SaveData.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {
// Starting from an explicit array makes an empty list come out as [] and not as null, which
// ReadEntries would refuse.
nlohmann::ordered_json Entries(const std::vector<UnlockEntry>& list) {
    auto a = nlohmann::ordered_json::array();
    for (auto& e : list) a.push_back({{"isUnlocked", e.isUnlocked}});
    return a;
}

// A field of the wrong type is reported, not guessed at: the caller resets the record,
// as it does for a file that fails its integrity check.
class Reader {
  public:
    // Holds only a reference, so the JSON must outlive the reader.
    explicit Reader(const nlohmann::json& j) : j_(j) {}

    // Each type's branch returns as soon as it accepts the value, so reaching the end means it was
    // refused. After a first problem later calls do nothing, which keeps that message, but fields
    // read earlier have already changed.
    template <class T>
    void Read(const char* key, T& field) {
        auto it = j_.find(key);
        if (it == j_.end() || !problem.empty()) return;
        const nlohmann::json& v = *it;
        if constexpr (std::is_same_v<T, bool>) {
            if (v.is_boolean()) return void(field = v.get<bool>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (v.is_string()) return void(field = v.get<std::string>());
            // A null is accepted for strings and means empty; for the other types it is a problem.
            if (v.is_null()) return field.clear();
        } else if constexpr (std::is_same_v<T, float>) {
            // Compared as a double before narrowing, because a number such as 1e39 is valid JSON
            // but too large for a float. Whole numbers pass as well.
            if (v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())
                return void(field = v.get<float>());
        } else {
            // The parser keeps non-negative integers as unsigned, and these are compared unsigned:
            // 18446744073709551615 read as int64_t would turn into -1 and slip through. 3000000000
            // is over the limit and refused, and so is 5.0, which is not an integer in JSON terms.
            if (v.is_number_integer() && (v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t{INT32_MAX}
                                                                 : std::in_range<T>(v.get<int64_t>())))
                return void(field = static_cast<T>(v.get<int64_t>()));
        }
        // A quoted number for coins, for example, gives: coins: unexpected string "12".
        problem = std::string(key) + ": unexpected " + v.type_name() + " " + v.dump();
    }

    // All or nothing: entries collect in a separate list that replaces the field only after the
    // last one has passed, so a bad entry leaves the old list whole.
    void ReadEntries(const char* key, std::vector<UnlockEntry>& list) {
        auto it = j_.find(key);
        if (it == j_.end() || !problem.empty()) return;
        if (!it->is_array()) {
            problem = std::string(key) + ": expected a list, got " + it->type_name();
            return;
        }
        std::vector<UnlockEntry> read;
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& e = (*it)[i];
            // A non-object has no key to look up; end() merely fills the variable, and the test
            // below refuses such an entry before looking at it.
            auto flag = e.is_object() ? e.find("isUnlocked") : e.end();
            if (!e.is_object() || (flag != e.end() && !flag->is_boolean())) {
                problem = std::string(key) + "[" + std::to_string(i) + "]: expected {\"isUnlocked\": true or false}, got " +
                          e.dump();
                return;
            }
            // An object without the flag counts as locked.
            read.emplace_back(flag != e.end() && flag->get<bool>());
        }
        list = std::move(read);
    }

    std::string problem;

  private:
    const nlohmann::json& j_;
};
}  // namespace

// Copies the fields that take part in the hash and leaves the rest at their defaults. The stored
// hash is among those left out, so the result does not depend on it and comes out the same when
// saving and when checking.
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

// The hashed text is built here too, so adding, renaming or moving a key changes the hash, and
// files saved before that fail the check in LoadProgress and are reset.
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
    // Floats survive the round trip: written with enough digits, they read back as the same value,
    // which the hash check relies on.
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

// Returns false when something was refused, and the record may then be partly filled, so the
// caller should replace it, as LoadProgress does. The problem pointer may be null.
bool SaveData::FromJson(const nlohmann::json& j, std::string* problem) {
    if (!j.is_object()) {
        if (problem) *problem = std::string("expected an object, got ") + j.type_name();
        return false;
    }
    Reader r(j);
    r.Read("firstTime", firstTime);
    r.Read("lastSelectedVehicle", lastSelectedVehicle);
    r.ReadEntries("playerData", playerData);
    r.ReadEntries("levelData", levelData);
    r.ReadEntries("tireData", tireData);
    r.ReadEntries("paintData", paintData);
    r.ReadEntries("shadowData", shadowData);
    r.ReadEntries("textureData", textureData);
    r.ReadEntries("lightData", lightData);
    // Only read here; comparing it is left to LoadProgress.
    r.Read("hashOfSaveData", hashOfSaveData);
    r.Read("lastSelectedLevel", lastSelectedLevel);
    r.Read("lastSelectedTire", lastSelectedTire);
    r.Read("lastSelectedPaint", lastSelectedPaint);
    r.Read("lastSelectedShadow", lastSelectedShadow);
    r.Read("lastSelectedTexture", lastSelectedTexture);
    r.Read("lastSelectedLight", lastSelectedLight);
    r.Read("coins", coins);
    r.Read("currentSelectedMode", currentSelectedMode);
    r.Read("musicVol", musicVol);
    r.Read("sfxVol", sfxVol);
    r.Read("currentSelectedAvatar", currentSelectedAvatar);
    r.Read("currentSelectedFlag", currentSelectedFlag);
    r.Read("currentSelectedFrame", currentSelectedFrame);
    r.Read("playerName", playerName);
    r.Read("playerAge", playerAge);
    r.Read("onceInASession", onceInASession);
    r.Read("lastSelectedControlSettings", lastSelectedControlSettings);
    r.Read("lastSelectedWeather", lastSelectedWeather);
    r.ReadEntries("weatherData", weatherData);
    // Written on success too, which clears any older message, so an empty text means the record
    // was read.
    if (problem) *problem = r.problem;
    return r.problem.empty();
}
