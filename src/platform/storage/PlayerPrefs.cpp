/*
 * Keeps typed preferences in an in-memory map and moves them to and from a JSON file. Setters and
 * deletions change only the map and mark it dirty; Save writes the whole map, and Load replaces
 * it, falling back to the backup when the main file is missing or unusable. One flag records
 * unsaved changes and another records whether the file on disk deserves to become the backup. The
 * map and flags are shared without a lock here, so callers must not use them from several threads
 * at once.
 */
#include "platform/storage/PlayerPrefs.h"

#include <algorithm>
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
#include "platform/storage/Json.h"
#include "platform/storage/PersistentData.h"

namespace {
using Value = std::variant<int32_t, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

// On disk: {"format": 1, "prefs": {"Coins": {"int": 5}, "Volume": {"float": 0.5}, "Name": {"string": "x"}}}.
// The kind tag keeps an int an int through a round trip.
constexpr int kFormat = 1;

Store g_store;
bool g_dirty = false;

// Storing the same kind and value again changes nothing and leaves the dirty flag alone. A
// different kind replaces the old one, so int 1 followed by float 1 is a change. NaN never equals
// itself, so setting it again marks the store dirty.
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

// Kinds are not converted: a key holding float 0.5 read as an int gives the default, just as a
// missing key does.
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
        // The range is checked before narrowing, because converting a double beyond float's range
        // is undefined. A stored 1e39 is therefore refused.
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

// Empty text = the entry was read into `out`; otherwise why it was not.
std::string FromJson(const nlohmann::json& entry, Value& out) {
    // Exactly one member is required, since the first key is taken as the kind and a second would
    // make the entry ambiguous.
    if (!entry.is_object() || entry.size() != 1) return "expected one {\"kind\": value}, got " + entry.dump();
    const auto it = entry.begin();
    const std::string& kind = it.key();
    const nlohmann::json& j = it.value();
    if (kind == "int" && j.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned, so they are compared as uint64_t
        // first; reading a huge one as int64_t could turn it negative and hide the overflow.
        // 3000000000 is refused, while -5 takes the signed branch.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t{INT32_MAX}
                                   : !std::in_range<int32_t>(j.get<int64_t>()))
            return "int " + j.dump() + " is out of range";
        out = static_cast<int32_t>(j.get<int64_t>());
        return {};
    }
    if (kind == "float") {
        if (auto f = FloatFromJson(j)) {
            out = *f;
            return {};
        }
        return "float " + j.dump() + " is out of range";
    }
    if (kind == "string" && j.is_string()) {
        out = j.get<std::string>();
        return {};
    }
    return "not a value this store writes: " + entry.dump();
}

// Tells a file that is unusable as a whole from one that merely lost some entries; Load treats the
// two differently.
struct ParseResult {
    std::string problem;  // set: nothing of the file could be used
    int dropped = 0;      // entries left out, each already logged
};

// Reads entry by entry, so one bad value costs only itself.
ParseResult Parse(const std::string& text, const std::string& origin, Store& out) {
    nlohmann::json root;
    std::string problem;
    if (!ParseJson(text, root, problem)) return {"not valid JSON: " + problem};
    if (!root.is_object() || !root.contains("prefs") || !root["prefs"].is_object())
        return {"no \"prefs\" object at the top level"};
    // A missing format field is accepted, but one that differs from kFormat rejects the whole file
    // before any entry reaches `out`.
    if (auto format = root.find("format"); format != root.end() && *format != kFormat)
        return {"unknown format " + format->dump()};
    ParseResult result;
    for (const auto& [key, entry] : root["prefs"].items()) {
        Value value;
        if (std::string why = FromJson(entry, value); !why.empty()) {
            Debug::LogWarning("Preferences file " + origin + ": dropped the entry \"" + key + "\": " + why);
            ++result.dropped;
            continue;
        }
        out.insert_or_assign(key, std::move(value));
    }
    return result;
}

std::filesystem::path BackupPath() {
    auto path = PersistentData::File(PlayerPrefs::kFileName);
    path += ".bak";
    return path;
}

// Whether prefs.json on disk is a whole good file, worth keeping as the backup when replaced.
bool g_fileIsGood = false;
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

// The sum is formed in 64 bits and then clamped, so it stops at the limits instead of overflowing:
// 2147483640 plus 10 gives 2147483647.
void PlayerPrefs::AddInt(const std::string& key, int32_t amount) {
    const int64_t sum = int64_t{GetInt(key)} + amount;
    SetInt(key, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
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
    // Deleting an absent key changes nothing, so it does not ask for a save.
    if (g_store.erase(key) > 0) g_dirty = true;
}

void PlayerPrefs::DeleteAll() {
    if (!g_store.empty()) g_dirty = true;
    g_store.clear();
}

// Writes the full store even when nothing is dirty; callers wanting to skip needless writes can
// check IsDirty first.
bool PlayerPrefs::Save() {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : g_store) prefs[key] = ToJson(value);
    nlohmann::json root = {{"format", kFormat}, {"prefs", std::move(prefs)}};
    // Bytes that are not UTF-8 would make the writer throw; they are stored as U+FFFD instead.
    std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const auto path = PersistentData::File(kFileName);
    // The backup must be linked before the write, which replaces what `path` refers to. After
    // loading a damaged file the flag is false, so an earlier good backup is not overwritten.
    if (g_fileIsGood) KeepPreviousAs(path, BackupPath());
    // A failed write leaves the store dirty, so a later Save can try again.
    if (!WriteFileAtomically(path, text)) return false;
    g_dirty = false;
    g_fileIsGood = true;
    return true;
}

// Starts from an empty, clean store, so unsaved changes are lost. A fully good file is used as it
// is, a partly good one supplies its readable entries, and an unusable one gives way to the
// backup.
void PlayerPrefs::Load() {
    g_store.clear();
    g_dirty = false;
    g_fileIsGood = false;
    const std::filesystem::path path = PersistentData::File(kFileName);
    const std::filesystem::path backup = BackupPath();
    std::error_code ec;
    // If the existence check itself fails, the file is treated as present, so the read below
    // reports the trouble instead of it passing for a first start.
    const bool hasFile = std::filesystem::exists(path, ec) || ec;
    // With neither file nor backup there is nothing to restore, and an empty store is not an
    // error.
    if (!hasFile && !std::filesystem::exists(backup, ec)) return;

    std::string text;
    ParseResult read;
    if (!hasFile)
        read.problem = "missing";
    else if (!ReadFile(path, text))
        read.problem = "cannot be read";
    else
        read = Parse(text, path.string(), g_store);

    if (read.problem.empty()) {
        if (read.dropped == 0) {
            g_fileIsGood = true;
            return;
        }
        // The good entries are in; keep the file as it was and write a clean one soon.
        CopyAside(path);
        // g_fileIsGood stays false here, so the next Save replaces the partly readable file
        // without making it the backup.
        g_dirty = true;
        return;
    }
    g_store.clear();
    if (hasFile) {
        Debug::LogWarning("Preferences file " + path.string() + " is damaged (" + read.problem +
                          "); keeping it aside as " + kFileName + ".corrupt-<date>");
        // Moving the damaged file away frees its name for the next Save while keeping its
        // contents.
        MoveAside(path);
    }
    // Only a whole-file problem rules the backup out; one that lost single entries still supplies
    // the rest.
    if (!ReadFile(backup, text) || !Parse(text, backup.string(), g_store).problem.empty()) {
        g_store.clear();
        Debug::LogWarning("No usable " + backup.filename().string() + "; starting with empty preferences");
        return;
    }
    Debug::LogWarning("Preferences restored from " + backup.string());
    // The restored values exist only in memory and the backup until a Save writes the main file
    // again. g_fileIsGood is still false, so that Save leaves the backup alone.
    g_dirty = true;
}

// Clears memory only; the files on disk stay, and a later Load can bring their values back.
void PlayerPrefs::Reset() {
    g_store.clear();
    g_dirty = false;
    g_fileIsGood = false;
}

bool PlayerPrefs::IsDirty() {
    return g_dirty;
}
