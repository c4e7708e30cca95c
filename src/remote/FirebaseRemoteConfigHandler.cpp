/*
 * Brings the remote configuration up in a fixed order and mirrors the results as text. A coroutine
 * waits for the device check, CheckInitilization then holds back until the registered back-ends
 * have reported, and only after that are the defaults in dict set and a fetch made. FetchComplete
 * activates a successful fetch and raises the update event, or raises the failure event. Keys
 * added after the start are gathered into shared fetches. Callbacks that touch the handler test a
 * Ref first, because they may run after it is gone.
 */
#include "remote/FirebaseRemoteConfigHandler.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <ctime>

#include "ads/AdsController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteConfigService.h"
#include "remote/FireBaseInitializer.h"
#include "remote/FirebaseRemoteConfigRuntime.h"

namespace {
constexpr float kReadinessPoll = 0.5f;

std::string WallClockText(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string ToLower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, which a byte above 127 can
    // become as a plain char; the cast prevents that.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const char* ValueTypeName(remoteData::Type type) {
    switch (type) {
        case remoteData::Type::String: return "String";
        case remoteData::Type::Number: return "Number";
        case remoteData::Type::Bool: return "Bool";
    }
    return "?";
}
}  // namespace

void FirebaseRemoteConfigHandler::Awake() {
    if (Instance) return;
    Instance = Ref<FirebaseRemoteConfigHandler>(this);
    if (!transform()->parent()) DontDestroyOnLoad(gameObject());
    PrintStatus("FirebaseRemoteConfigHandler created");
}

void FirebaseRemoteConfigHandler::OnEnable() {
    Ref<FirebaseRemoteConfigHandler> self(this);
    updatedListener_ = RemoteConfigUpdated.Subscribe([self] {
        if (self) self->LoadManual_RemoteData();
    });
}

void FirebaseRemoteConfigHandler::OnDisable() {
    RemoteConfigUpdated.Unsubscribe(updatedListener_);
    updatedListener_ = -1;
}

void FirebaseRemoteConfigHandler::Start() { StartCoroutine(StartWhenReady()); }

void FirebaseRemoteConfigHandler::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show([this](Fields& out) {
        out["initialized"] = initialized;
        out["starting"] = starting_;
        Fields rows = Fields::array();
        for (const auto& row : RemoteData)
        rows.push_back({{"key", row.key}, {"value", row.value}, {"valueType", ValueTypeName(row.valueType)}});
        out["RemoteData"] = std::move(rows);
        Fields keys = Fields::array();
        for (const auto& [key, value] : dict) keys.push_back(key);
        out["dict"] = std::move(keys);
        Fields waiting = Fields::array();
        for (const auto& [backEnd, filled] : defaultsFilled_)
        if (!filled) waiting.push_back(backEnd);
        out["waitingForDefaults"] = std::move(waiting);
    });
    t.Copied(RemoteData);
    t.Copied(dict);
    t.Copied(initialized);
}

Routine FirebaseRemoteConfigHandler::StartWhenReady() {
    // No time limit: the device check may take long, and without it nothing should fetch.
    while (!FireBaseInitializer::Instance || !FireBaseInitializer::Instance->_firebaseInitialized)
        co_await WaitForSecondsRealtime{kReadinessPoll};
    // Set before the check, which returns at once while ready_ is false.
    ready_ = true;
    CheckInitilization();
    PrintStatus("FirebaseRemoteConfigHandler started");
}

void FirebaseRemoteConfigHandler::ExpectDefaultsFrom(const std::string& backEnd) {
    // try_emplace leaves an existing entry alone, so a back-end that has already reported its
    // defaults is not put back to waiting.
    defaultsFilled_.try_emplace(backEnd, false);
}

void FirebaseRemoteConfigHandler::DefaultsFilled(const std::string& backEnd) {
    // Also enters a back-end that never announced itself. Each report repeats the check, so the
    // last one to arrive starts the service if the device check is over.
    defaultsFilled_[backEnd] = true;
    CheckInitilization();
}

void FirebaseRemoteConfigHandler::CheckInitilization() {
    // A back-end may report its defaults before the device check passed: the readiness
    // wait then starts the service, so it starts once.
    if (!ready_) return;
    // One unfilled entry holds up the start. With no back-end registered the loop falls through
    // and the service starts with whatever dict holds.
    for (const auto& [backEnd, filled] : defaultsFilled_) {
        if (filled) continue;
        PrintStatus("Waiting for the default ids of " + backEnd);
        return;
    }
    InitializeFirebase_RemoteConfig(dict);
}

void FirebaseRemoteConfigHandler::InitializeFirebase_RemoteConfig(
    const std::map<std::string, ConfigDefault>& dictionary) {
    // starting_ covers the span until the first fetch ends and initialized the time after it, so
    // repeated reports from back-ends cannot start the service twice.
    if (initialized || starting_) return;
    starting_ = true;
    Ref<FirebaseRemoteConfigHandler> self(this);
    RemoteConfigService::SetDefaults(dictionary, [self] {
        if (self) self->FetchDataAsync();
    });
}

void FirebaseRemoteConfigHandler::FetchDataAsync() {
    PrintStatus("Fetching data...");
    Ref<FirebaseRemoteConfigHandler> self(this);
    RemoteConfigService::Fetch(0, [self](TaskOutcome outcome) {
        if (self) self->FetchComplete(outcome);
    });
}

void FirebaseRemoteConfigHandler::FetchComplete(TaskOutcome outcome) {
    // The outcome only chooses the message; what happens next depends on the fetch status the
    // service reports.
    if (outcome == TaskOutcome::Cancelled) PrintStatus("Fetch canceled.");
    else if (outcome == TaskOutcome::Faulted) PrintStatus("Fetch encountered an error.");
    else PrintStatus("Fetch completed successfully!");

    const ConfigInfo info = RemoteConfigService::Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            // Listeners are told from inside the callback so that they read the values after
            // activation. The lambda copies fetchTime because info is gone once this function
            // returns. The direct reload also serves a handler that is disabled and so not
            // subscribed.
            RemoteConfigService::Activate([fetchTime = info.fetchTime](bool) {
                PrintStatus("Remote data loaded and ready (last fetch time " + WallClockText(fetchTime) + ").");
                RemoteConfigUpdated.Raise();
                if (Instance) Instance->LoadManual_RemoteData();
            });
            break;
        }
        case LastFetchStatus::Failure: {
            RemoteConfigureFailed.Raise();
            std::string reason = FetchFailureReasonName(info.lastFetchFailureReason);
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                PrintStatus("Fetch throttled until " + WallClockText(info.throttledEndTime));
                reason += " until " + WallClockText(info.throttledEndTime);
            } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
                PrintStatus("Fetch failed for unknown reason");
            }
            // Said whatever the debug switch: a game on in-app defaults should be visible.
            Debug::LogWarning("Remote config fetch failed (" + reason + "); the in-app defaults stay in force");
            break;
        }
        case LastFetchStatus::Pending:
            PrintStatus("Latest Fetch call still pending");
            break;
    }
    // Reached after a failed or pending fetch too: the start is not repeated, and from now on
    // AddKey queues fetches of its own.
    initialized = true;
    starting_ = false;
    Debug::Log("Firebase RemoteConfig initialized successfully.");
}

// Rewrites each row's value from the service in the form its type asks for: a Bool row holds
// "True" or "False", a Number row the text of its double.
void FirebaseRemoteConfigHandler::LoadManual_RemoteData() {
    PrintStatus("LoadManual_RemoteData Called");
    for (auto& row : RemoteData) {
        const ConfigValue value = RemoteConfigService::GetValue(row.key);
        std::string text;
        switch (row.valueType) {
            case remoteData::Type::String: text = value.StringValue(); break;
            case remoteData::Type::Number: text = ConfigValue::TextOf(value.DoubleValue()); break;
            case remoteData::Type::Bool: text = value.BooleanValue() ? "True" : "False"; break;
            default: Debug::LogError("Unknown value type."); break;
        }
        PrintStatus("Fetched value for key " + row.key + ": " + text);
        row.value = text;
    }
}

bool FirebaseRemoteConfigHandler::KnowsKey(const std::string& key) const {
    for (const auto& known : RemoteConfigService::Keys())
        if (known == key) return true;
    return false;
}

// For a key the service lists, both value arguments are ignored and the service's value is
// returned. For a new key, value "a" with default "b" registers "b" but returns "a".
std::string FirebaseRemoteConfigHandler::AddOrUpdateKey(const std::string& key, const std::string& value,
                                                        const std::string& defaultValue) {
    if (KnowsKey(key)) {
        PrintStatus("Already have this key: " + key);
        return RemoteConfigService::GetValue(key).StringValue();
    }
    AddKey(key, defaultValue);
    return value;
}

double FirebaseRemoteConfigHandler::AddOrUpdateKey_Number(const std::string& key, double value,
                                                          double defaultValue) {
    if (KnowsKey(key)) return RemoteConfigService::GetValue(key).DoubleValue();
    AddKey(key, defaultValue);
    return value;
}

bool FirebaseRemoteConfigHandler::AddOrUpdateKey_Bool(const std::string& key, bool value, bool defaultValue) {
    if (KnowsKey(key)) return RemoteConfigService::GetValue(key).BooleanValue();
    AddKey(key, defaultValue);
    return value;
}

void FirebaseRemoteConfigHandler::AddKey(const std::string& key, const ConfigDefault& defaultValue) {
    RemoteConfigService::SetDefaults({{key, defaultValue}});
    // Before the first fetch the start's own fetch brings the key in. After it, keys asked
    // for in the same frame share one fetch: one each would run into the service's throttle.
    if (!initialized) return;
    // With three keys added in one frame, the first queues the coroutine and the other two only
    // join the list, giving one fetch for three.
    addedKeys_.push_back(key);
    if (addedKeysFetchQueued_) return;
    addedKeysFetchQueued_ = true;
    StartCoroutine(FetchAddedKeys());
}

Routine FirebaseRemoteConfigHandler::FetchAddedKeys() {
    co_await NextFrame{};
    // Flag and list are reset before the fetch starts, so a key added while it runs queues a new
    // batch instead of being missed.
    addedKeysFetchQueued_ = false;
    std::vector<std::string> keys = std::move(addedKeys_);
    addedKeys_.clear();
    // The callback owns a copy of the names, since the coroutine may have ended when it runs, and
    // it needs nothing from the handler.
    RemoteConfigService::Fetch(0, [keys](TaskOutcome outcome) {
        if (outcome != TaskOutcome::Completed) {
            Debug::LogWarning("Remote config fetch for " + std::to_string(keys.size()) +
                              " added keys failed; they keep their defaults");
            return;
        }
        RemoteConfigService::Activate([keys](bool) {
            for (const auto& key : keys) PrintStatus("Key added to Remote Config: " + key);
        });
    });
}

// The first row with the key wins. A row with an empty value gives empty text, while nullopt means
// there is no such row. Compare the result with lower-case text: a stored "True" comes back as
// "true".
std::optional<std::string> FirebaseRemoteConfigHandler::GetRemoteDataValueByString(const std::string& key) const {
    for (const auto& row : RemoteData)
        if (row.key == key) return ToLower(row.value);
    return std::nullopt;
}

std::optional<std::string> FirebaseRemoteConfigHandler::GetRemoteDataValueByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(RemoteData.size())) return std::nullopt;
    return ToLower(RemoteData[static_cast<size_t>(index)].value);
}

void FirebaseRemoteConfigHandler::PrintStatus(const std::string& text, bool /*errorLog*/) {
    if (AdsController::Instance && AdsController::Instance->DebugMode) Debug::Log(text);
}

std::optional<std::string> FirebaseRemoteConfigHandler::ReadText(const std::string& key) {
    if (FirebaseRemoteConfigRuntime::Instance)
        if (auto value = FirebaseRemoteConfigRuntime::Instance->Lookup(key)) return value;
    const ConfigValue value = RemoteConfigService::GetValue(key);
    // StaticValue marks a key that has neither a fetched value nor a default, so it becomes
    // nullopt; an empty value that somebody did set is still returned as text.
    if (value.Source() == ValueSource::StaticValue) return std::nullopt;
    return value.StringValue();
}

void FirebaseRemoteConfigHandler::SetLocalDefault(const std::string& key, const ConfigDefault& value) {
    RemoteConfigService::SetDefaults({{key, value}});
    if (FirebaseRemoteConfigRuntime::Instance)
        FirebaseRemoteConfigRuntime::Instance->ReplaceDefault(key, ConfigValue::TextOf(value));
}
