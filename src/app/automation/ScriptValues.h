#pragma once
// The values scripts read and compare: preferences with their kind, registered component
// fields, and a script's expected text matched against JSON.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class GameObject;

struct PrefReading {
    const char* kind = "missing";  // int, float, string or missing
    nlohmann::json value;          // null when missing
};

// The store has no kind query; a key reads the same whatever the default only in its own kind.
PrefReading ReadPref(const std::string& key);
// Empty when the key holds `expected` (read in the key's own kind); else why not.
std::string ComparePref(const std::string& key, const std::string& expected);

// Reads "Component.field" (further ".name" or ".index" steps go into objects and arrays;
// x, y, z, w index vectors) from the fields the component registers for the tree dump.
bool ReadField(const GameObject* go, std::string_view field, nlohmann::json& out, std::string& error);
// Sets "Component.field" through the component's field table: VALUE is JSON, or else a
// string. False with `error` for an unknown field or a value it cannot take.
bool WriteField(GameObject* go, std::string_view field, const std::string& text, std::string& error);
// The string of the object's Text (or, for a text field, what was entered); false with
// `error` when it has neither.
bool ReadText(const GameObject* go, std::string& out, std::string& error);
// Text as written, or as shown with its markup taken out.
bool TextMatches(const std::string& text, const std::string& expected);

// Empty when `actual` matches `expected`: a string field compares as text, anything else
// parses `expected` as JSON; numbers match within 0.0001 or 0.001 %, whichever is larger.
std::string CompareValue(const nlohmann::json& actual, const std::string& expected);

// Prints numbers that came from floats at float precision (0.1, not 0.10000000149011612).
void TidyNumbers(nlohmann::json& j);
// The shortest double that reads back as `f`.
double ShortestDouble(float f);
