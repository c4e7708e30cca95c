#include "platform/storage/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <variant>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentData.h"

namespace {
using Value = std::variant<int32_t, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

// On disk: {"format": 1, "prefs": {"Coins": {"int": 5}, "Volume": {"float": 0.5}, "Name": {"string": "x"}}}.
// The kind tag keeps an int an int through a round trip.
constexpr int kFormat = 1;

Store g_store;
bool g_dirty = false;

template <class T>
void Set(const std::string& key, T value) {
    auto it = g_store.find(key);
    if (it != g_store.end()) {
        if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
        it->second = std::move(value);
    } else {
        g_store.emplace(key, std::move(value));
    }
    g_dirty = true;
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
    auto it = g_store.find(key);
    if (it == g_store.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

// JSON has no NaN or infinities, so those are written as text.
nlohmann::json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);  // exact, so the float reads back bit for bit
}

std::optional<float> FloatFromJson(const nlohmann::json& j) {
    if (j.is_number()) {
        double d = j.get<double>();
        if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

nlohmann::json ToJson(const Value& value) {
    nlohmann::json entry = nlohmann::json::object();
    if (auto* i = std::get_if<int32_t>(&value))
        entry["int"] = *i;
    else if (auto* f = std::get_if<float>(&value))
        entry["float"] = FloatToJson(*f);
    else
        entry["string"] = std::get<std::string>(value);
    return entry;
}

// Empty optional = the entry is not one we could have written.
std::optional<Value> FromJson(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto it = entry.begin();
    const std::string& kind = it.key();
    const nlohmann::json& j = it.value();
    if (kind == "int" && j.is_number_integer()) {
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t{INT32_MAX}
                                   : !std::in_range<int32_t>(j.get<int64_t>()))
            return std::nullopt;
        return Value(static_cast<int32_t>(j.get<int64_t>()));
    }
    if (kind == "float") {
        if (auto f = FloatFromJson(j)) return Value(*f);
        return std::nullopt;
    }
    if (kind == "string" && j.is_string()) return Value(j.get<std::string>());
    return std::nullopt;
}

// Returns the problem, or an empty text when the whole file was read into `out`.
std::string Parse(const std::string& text, Store& out) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return "not valid JSON";
    if (!root.is_object() || !root.contains("prefs") || !root["prefs"].is_object())
        return "no \"prefs\" object at the top level";
    if (auto format = root.find("format"); format != root.end() && *format != kFormat)
        return "unknown format " + format->dump();
    for (const auto& [key, entry] : root["prefs"].items()) {
        auto value = FromJson(entry);
        if (!value) return "bad entry \"" + key + "\": " + entry.dump();
        out.emplace(key, std::move(*value));
    }
    return {};
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Get(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return g_store.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (g_store.erase(key) > 0) g_dirty = true;
}

void PlayerPrefs::DeleteAll() {
    if (!g_store.empty()) g_dirty = true;
    g_store.clear();
}

bool PlayerPrefs::Save() {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : g_store) prefs[key] = ToJson(value);
    nlohmann::json root = {{"format", kFormat}, {"prefs", std::move(prefs)}};
    // Bytes that are not UTF-8 would make the writer throw; they are stored as U+FFFD instead.
    std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!WriteFileAtomically(PersistentData::File(kFileName), text)) return false;
    g_dirty = false;
    return true;
}

void PlayerPrefs::Load() {
    g_store.clear();
    g_dirty = false;
    std::filesystem::path path = PersistentData::File(kFileName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) return;

    std::string text;
    std::string problem = ReadFile(path, text) ? Parse(text, g_store) : "cannot be read";
    if (problem.empty()) return;
    g_store.clear();
    Debug::LogWarning("Preferences file " + path.string() + " is damaged (" + problem +
                      "); starting with empty preferences and keeping the file as " + kFileName + ".corrupt");
    MoveAside(path);
}

void PlayerPrefs::Reset() {
    g_store.clear();
    g_dirty = false;
}

bool PlayerPrefs::IsDirty() {
    return g_dirty;
}
