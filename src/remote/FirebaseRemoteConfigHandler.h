#pragma once
// Starts the remote-configuration service once the device check has passed and the advert
// back-ends have put their default ad unit ids into `dict`, fetches and activates the remote
// values, and tells its listeners whether that worked. Kept for the whole run; a start with
// --scene has none, so callers test Instance (the static reads below work without it).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/EventList.h"
#include "platform/services/RemoteConfigTypes.h"
#include "remote/RemoteInt.h"

// One row of the designers' mirror table.
struct remoteData {
    enum class Type { String = 0, Number = 1, Bool = 2 };
    std::string key;
    std::string value;
    std::string defaultvalue;
    Type valueType = Type::String;
};

class FirebaseRemoteConfigHandler : public Behaviour {
    TT_COMPONENT(FirebaseRemoteConfigHandler)
    void ListFields(FieldTable& t) override;
    static inline Ref<FirebaseRemoteConfigHandler> Instance;
    // Raised once a successful fetch was activated / when a fetch (or the device check) failed.
    static inline Notification<> RemoteConfigUpdated;
    static inline Notification<> RemoteConfigureFailed;

    std::vector<remoteData> RemoteData;
    std::map<std::string, ConfigDefault> dict;
    bool initialized = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // A back-end that reads its ad unit ids from the remote configuration says so when it is
    // created; the service then starts only after that back-end called DefaultsFilled.
    void ExpectDefaultsFrom(const std::string& backEnd);
    void DefaultsFilled(const std::string& backEnd);

    void CheckInitilization();
    void InitializeFirebase_RemoteConfig(const std::map<std::string, ConfigDefault>& dictionary);
    void LoadManual_RemoteData();

    std::string AddOrUpdateKey(const std::string& key, const std::string& value, const std::string& defaultValue);
    double AddOrUpdateKey_Number(const std::string& key, double value, double defaultValue);
    bool AddOrUpdateKey_Bool(const std::string& key, bool value, bool defaultValue);

    std::optional<std::string> GetRemoteDataValueByString(const std::string& key) const;
    std::optional<std::string> GetRemoteDataValueByIndex(int index) const;

    // Handler chatter, shown only while the advert facade's debug switch is on.
    static void PrintStatus(const std::string& text, bool errorLog = false);

    // The value the game uses for a key: a placement's value from the placement table once it
    // is applied, else the service's (fetched, else in-app default); nothing when nobody set it.
    static std::optional<std::string> ReadText(const std::string& key);
    static RemoteInt ReadInt(const std::string& key) { return ParseRemoteInt(ReadText(key), key); }
    // An in-app default set from outside the shipped data (the automation `set remote`): it
    // reaches the placement table too, so the table's own defaults do not replace it.
    static void SetLocalDefault(const std::string& key, const ConfigDefault& value);

  private:
    Routine StartWhenReady();
    void FetchDataAsync();
    void FetchComplete(TaskOutcome outcome);
    bool KnowsKey(const std::string& key) const;
    void AddKey(const std::string& key, const ConfigDefault& defaultValue);
    Routine FetchAddedKeys();

    std::map<std::string, bool> defaultsFilled_;  // back-end -> its ids are in dict
    bool ready_ = false;                          // the readiness wait is over
    bool starting_ = false;                       // the start is under way
    int updatedListener_ = -1;
    std::vector<std::string> addedKeys_;          // wait for one combined fetch
    bool addedKeysFetchQueued_ = false;
};
