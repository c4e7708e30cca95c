/*
 * Reads, writes and compares the values a script names: preferences, component fields and
 * displayed text. Values pass through as JSON, so one set of matching rules covers numbers, arrays
 * and objects. The compare functions return an empty string on a match and otherwise a phrase for
 * the failure message. The read and write functions for fields and text return false and fill
 * `error`. Nothing here keeps state between calls.
 */
#include "app/automation/ScriptValues.h"

#include <charconv>
#include <cmath>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
// Accepts the text only if all of it is a number: "12x", "+5" and "" are refused. `out` may be
// written even on false, as "12x" still stores 12. Unlike strtod, from_chars does not depend on
// the locale.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool SameNumber(double actual, double expected) {
    if (std::isnan(actual) || std::isnan(expected)) return std::isnan(actual) && std::isnan(expected);
    if (std::isinf(actual) || std::isinf(expected)) return actual == expected;
    return std::fabs(actual - expected) <= std::max(1e-4, 1e-5 * std::fabs(expected));
}

// Compares recursively so that the number tolerance also reaches elements inside arrays and
// objects. Kinds that differ fall through to plain equality.
bool Matches(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (actual.is_number() && expected.is_number())
        return SameNumber(actual.get<double>(), expected.get<double>());
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!Matches(actual[i], expected[i])) return false;
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // Equal sizes plus every expected key being present means both have the same keys, so an
        // extra field in `actual` is a mismatch.
        if (actual.size() != expected.size()) return false;
        for (auto& [k, v] : expected.items())
            if (!actual.contains(k) || !Matches(actual[k], v)) return false;
        return true;
    }
    return actual == expected;
}

std::string KeysOf(const nlohmann::json& j) {
    std::string keys;
    for (auto& [k, v] : j.items()) keys += (keys.empty() ? "" : ", ") + k;
    return keys.empty() ? "none" : keys;
}
}  // namespace

// Finds out the stored kind by reading with two different defaults. A real int gives the same
// answer twice, while another kind gives back each default, 0 and then 1. Floats are tried next,
// and what remains is text.
PrefReading ReadPref(const std::string& key) {
    PrefReading r;
    if (!PlayerPrefs::HasKey(key)) return r;
    if (PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1)) {
        r.kind = "int";
        r.value = PlayerPrefs::GetInt(key);
        return r;
    }
    float a = PlayerPrefs::GetFloat(key, 0.0f), b = PlayerPrefs::GetFloat(key, 1.0f);
    // NaN is not equal to itself, so a stored NaN needs its own test or it would be taken for
    // text.
    if (a == b || (std::isnan(a) && std::isnan(b))) {
        r.kind = "float";
        // JSON has no NaN or infinities; print those as text like the store writes them.
        if (std::isnan(a))
            r.value = "NaN";
        else if (std::isinf(a))
            r.value = a > 0 ? "Infinity" : "-Infinity";
        else
            r.value = a;
        return r;
    }
    r.kind = "string";
    r.value = PlayerPrefs::GetString(key);
    return r;
}

// Text must match exactly and ints must be equal, so an int 3 accepts "3.0" but not "3.00001".
// Floats get the tolerance of SameNumber. Expected text that is not a number never matches a
// numeric preference.
std::string ComparePref(const std::string& key, const std::string& expected) {
    PrefReading r = ReadPref(key);
    const std::string kind = r.kind;
    if (kind == "missing") return "'" + key + "' is not set";
    bool ok = false;
    if (kind == "string") {
        ok = r.value.get<std::string>() == expected;
    } else {
        // A float is read from the store again because r.value holds text for NaN and infinities,
        // and get<double> would throw on it.
        double want = 0, have = 0;
        if (kind == "int")
            have = r.value.get<double>();
        else
            have = PlayerPrefs::GetFloat(key);
        if (ParseDouble(expected, want)) ok = kind == "int" ? have == want : SameNumber(have, want);
    }
    if (ok) return "";
    return "'" + key + "' holds " + kind + " " + r.value.dump();
}

namespace {
// Lists the component types the object does have, so a wrong name in a script can be corrected
// from the message alone.
Component* FindComponent(const GameObject* go, const std::string& typeName, std::string& error) {
    Component* c = go->GetComponentByTypeName(typeName);
    if (c) return c;
    std::string types;
    for (auto& comp : go->components()) types += std::string(types.empty() ? "" : ", ") + comp->TypeName();
    error = "'" + go->name + "' has no " + typeName + " (it has: " + types + ")";
    return nullptr;
}
}  // namespace

// Takes exactly one dot, so a whole field is set at a time and not an element inside it. The text
// is read as JSON first: 5 is a number, true a boolean, and "5" in quotes a string.
bool WriteField(GameObject* go, std::string_view field, const std::string& text, std::string& error) {
    size_t dot = field.find('.');
    if (dot == std::string_view::npos || field.find('.', dot + 1) != std::string_view::npos) {
        error = "set field takes Component.field, not " + std::string(field);
        return false;
    }
    Component* c = FindComponent(go, std::string(field.substr(0, dot)), error);
    if (!c) return false;
    // The false argument makes invalid JSON come back as a discarded value instead of an
    // exception.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;  // a bare word is a string
    nlohmann::json values = {{std::string(field.substr(dot + 1)), value}};
    if (LoadFields(*c, values, "script")) return true;
    error = std::string(field) + " did not take " + value.dump() + " (see the log)";
    return false;
}

// Walks a dotted path into the component's described fields. With offset holding [1, 2, 3],
// "Mover.offset.y" steps from the object to the array and then to index 1, giving 2. `walked` is
// the part already resolved, for messages, and `out` is set only on success.
bool ReadField(const GameObject* go, std::string_view field, nlohmann::json& out, std::string& error) {
    size_t dot = field.find('.');
    std::string typeName(field.substr(0, dot));
    Component* c = FindComponent(go, typeName, error);
    if (!c) return false;
    nlohmann::json value = nlohmann::json::object();
    c->DescribeFields(value);
    std::string walked = typeName;
    size_t start = dot + 1;
    // `<=` lets a path ending in a dot reach one more, empty step, which is then reported as
    // unknown instead of being ignored.
    while (start <= field.size()) {
        size_t next = field.find('.', start);
        std::string step(
            field.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
        if (value.is_object()) {
            if (!value.contains(step)) {
                error =
                    walked + " has no registered field '" + step + "' (registered: " + KeysOf(value) + ")";
                return false;
            }
            // Copied out first because the element lives inside `value`, which the assignment
            // replaces.
            nlohmann::json inner = value[step];
            value = std::move(inner);
        } else if (value.is_array()) {
            // value.size() doubles as the mark for "no index yet". In a two-element array z also
            // gives 2, but it then fails to parse as a number and ends in the same out-of-range
            // error.
            size_t index = step == "x"   ? 0
                           : step == "y" ? 1
                           : step == "z" ? 2
                           : step == "w" ? 3
                                         : value.size();
            if (index == value.size()) {
                auto [p, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
                if (ec != std::errc() || p != step.data() + step.size()) index = value.size();
            }
            if (index >= value.size()) {
                error =
                    walked + " has " + std::to_string(value.size()) + " elements; '" + step + "' is not one";
                return false;
            }
            nlohmann::json inner = value[index];
            value = std::move(inner);
        } else {
            error = walked + " is " + value.dump() + ", which has no '" + step + "'";
            return false;
        }
        walked += "." + step;
        if (next == std::string_view::npos) break;
        start = next + 1;
    }
    out = std::move(value);
    return true;
}

// InputField is tried first, so an object carrying both gives the field's content.
bool ReadText(const GameObject* go, std::string& out, std::string& error) {
    if (const InputField* field = go->GetComponent<InputField>()) {
        out = field->text();
        return true;
    }
    if (const Text* t = go->GetComponent<Text>()) {
        out = t->text;
        return true;
    }
    error = "'" + go->name + "' has no Text or InputField";
    return false;
}

// Lets a script give the text either as stored or in the form PlainText returns.
bool TextMatches(const std::string& text, const std::string& expected) {
    return text == expected || Text::PlainText(text) == expected;
}

// A string is compared as it stands, so 5 in the script matches the string "5" without quotes.
// Anything else needs valid JSON: [1, 2] matches an actual [1, 2.00005].
std::string CompareValue(const nlohmann::json& actual, const std::string& expected) {
    bool ok;
    if (actual.is_string()) {
        ok = actual.get<std::string>() == expected;
    } else {
        nlohmann::json want = nlohmann::json::parse(expected, nullptr, false);
        ok = !want.is_discarded() && Matches(actual, want);
    }
    return ok ? "" : "is " + actual.dump();
}

// Goes through the shortest decimal that identifies the float: 0.1f widens to 0.10000000149011612,
// prints as "0.1" and is read back as the double 0.1.
double ShortestDouble(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double shortest = f;
    if (ec == std::errc()) std::from_chars(buf, end, shortest);
    return shortest;
}

// Changes the JSON in place, at any depth. Only numbers that survive a round trip through float
// are shortened, so a double with more precision keeps its digits, and integers are left alone.
void TidyNumbers(nlohmann::json& j) {
    if (j.is_number_float()) {
        double d = j.get<double>();
        float f = static_cast<float>(d);
        if (std::isfinite(d) && static_cast<double>(f) == d) j = ShortestDouble(f);
    } else if (j.is_structured()) {
        for (auto& child : j) TidyNumbers(child);
    }
}
