/*
 * Holds one event parameter whose constructors settle its kind, and turns it into JSON of that
 * same kind.
 */
#pragma once
// A named event parameter: text, whole number or number.
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

struct AnalyticsParameter {
    using Value = std::variant<std::string, long long, double>;

    std::string name;
    Value value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, long long v) : name(std::move(n)), value(v) {}
    // Without this overload an int argument would be ambiguous between long long and double.
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<long long>(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

    nlohmann::ordered_json ValueJson() const {
        // The visitor sees the stored type, so the whole number 3 stays 3 and the double 3.0 is
        // written as 3.0.
        return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    }
};
