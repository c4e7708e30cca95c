#pragma once
// The preference store: small values by key, kept in memory and written to
// prefs.json in the persistent-data folder on Save (the app saves at the end of
// every frame that changed something). Main thread only.
#include <cstdint>
#include <string>

class PlayerPrefs {
  public:
    // Setting a key replaces whatever it held, whatever kind that was.
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // Adds to an int key (missing reads 0), saturating at the int range instead of wrapping.
    static void AddInt(const std::string& key, int32_t amount);

    // A key that is missing or holds another kind reads as the default.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every value to disk atomically. Returns false (already logged) on failure,
    // in which case the values stay in memory and the store stays dirty.
    static bool Save();
    // Replaces the values in memory with the file's. A missing file reads as empty. A bad
    // entry is dropped with a warning and the rest kept (a copy of the file goes aside as
    // prefs.json.corrupt-<date>). A file that cannot be read at all goes aside and the last
    // good file, prefs.json.bak (the one each save replaced), is read instead.
    static void Load();
    // Forgets every value in memory without touching the disk (tests).
    static void Reset();

    // True when a value changed since the last Save or Load, so the app knows to save at quit.
    static bool IsDirty();

    static constexpr const char* kFileName = "prefs.json";
};
