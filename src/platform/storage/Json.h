#pragma once
// Reading the game's JSON data files with errors a designer can act on:
// every problem names the file and the field, and a fallback keeps the game going.
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Parses a whole text. Never throws: on failure leaves `out` alone and sets `problem` to
// "line L, column C: <what>" (a number too large for a double is such a failure too).
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& problem);

// Reads and parses a file. On failure leaves `out` alone and sets `error` to
// "<file>: <problem>", with the line and column for text that is not valid JSON.
bool LoadJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error);

namespace json_detail {
void ReportField(std::string_view file, const char* field, const std::string& problem);
std::string Expected(const char* wanted, const nlohmann::json& got);

// Converts without nlohmann's silent truncation (3.7 into an int, 300 into a uint8_t).
template <class T>
bool Convert(const nlohmann::json& value, T& out, std::string& problem) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return problem = Expected("true or false", value), false;
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number()) return problem = Expected("a whole number", value), false;
        long long whole = 0;
        if (value.is_number_unsigned()) {
            auto u = value.get<unsigned long long>();
            if (!std::in_range<T>(u)) return problem = "value " + value.dump() + " is out of range", false;
            out = static_cast<T>(u);
            return true;
        }
        if (value.is_number_integer()) {
            whole = value.get<long long>();
        } else {
            // 3.0 written by a tool is fine; 3.5 is not. Beyond 2^53 a double is no longer exact.
            const double d = value.get<double>();
            if (d != std::trunc(d)) return problem = "expected a whole number, got " + value.dump(), false;
            if (std::fabs(d) > 9007199254740992.0)
                return problem = "value " + value.dump() + " is out of range", false;
            whole = static_cast<long long>(d);
        }
        if (!std::in_range<T>(whole)) return problem = "value " + value.dump() + " is out of range", false;
        out = static_cast<T>(whole);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return problem = Expected("a number", value), false;
        const double d = value.get<double>();
        if (d > std::numeric_limits<T>::max() || d < std::numeric_limits<T>::lowest())
            return problem = "value " + value.dump() + " is out of range", false;
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return problem = Expected("a text", value), false;
        out = value.get<std::string>();
    } else {
        try {
            out = value.get<T>();
        } catch (const nlohmann::json::exception& e) {
            problem = e.what();
            return false;
        }
    }
    return true;
}

template <class T>
T Get(const nlohmann::json& object, const char* field, T fallback, std::string_view file, bool required) {
    if (!object.is_object()) {
        ReportField(file, field,
                    "missing: the enclosing value is " + std::string(object.type_name()) + ", not an object");
        return fallback;
    }
    auto it = object.find(field);
    if (it == object.end()) {
        if (required) ReportField(file, field, "missing");
        return fallback;
    }
    T value{};
    std::string problem;
    if (!Convert(*it, value, problem)) {
        ReportField(file, field, problem);
        return fallback;
    }
    return value;
}
}  // namespace json_detail

// A field that must be present: logs "file: field: problem" and returns `fallback`
// when it is missing or of the wrong kind.
template <class T>
T JsonGet(const nlohmann::json& object, const char* field, T fallback, std::string_view fileForErrors) {
    return json_detail::Get<T>(object, field, std::move(fallback), fileForErrors, true);
}

// A field that may be left out: silent when missing, logs when present but wrong.
template <class T>
T JsonGetOptional(const nlohmann::json& object, const char* field, T fallback,
                  std::string_view fileForErrors) {
    return json_detail::Get<T>(object, field, std::move(fallback), fileForErrors, false);
}

// A value read above that must also lie in [lo, hi]: outside it, logs "file: field: value V is
// outside [lo, hi]" and returns `fallback`. (A value out of range can be as harmful as a
// wrong type: a goal a billion metres away builds a path of billions of points.)
template <class T>
T JsonInRange(T value, T lo, T hi, T fallback, std::string_view fileForErrors, const char* field) {
    if (value >= lo && value <= hi) return value;
    auto text = [](T v) {
        std::string s = std::to_string(v);
        if constexpr (std::is_floating_point_v<T>) {
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
        return s;
    };
    json_detail::ReportField(fileForErrors, field,
                             "value " + text(value) + " is outside [" + text(lo) + ", " + text(hi) + "]");
    return fallback;
}
