/*
 * Reads configuration text as numbers or bools, falling back to 0 or false instead of failing.
 * LongValue builds on DoubleValue, so both accept the same text.
 */
#include "platform/services/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/storage/TextFormat.h"

namespace {
// The result is a view into text and must not outlive it.
std::string_view Trimmed(const std::string& text) {
    std::string_view v = text;
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
    return v;
}
}  // namespace

double ConfigValue::DoubleValue() const {
    std::string_view v = Trimmed(text_);
    // from_chars does not accept a leading plus sign.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0.0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    // The whole text must be one finite number: "12px" stops early, "1e999" is out of range and
    // "inf" is not finite, so all three read 0.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(d)) return 0.0;
    return d;
}

long long ConfigValue::LongValue() const {
    const double d = DoubleValue();
    // Casting a double outside the range of long long is undefined, so the limit sits just below
    // 2^63. Inside it the fraction is cut: "3.9" gives 3 and "-3.9" gives -3.
    if (d >= 9.2e18 || d <= -9.2e18) return 0;
    return static_cast<long long>(d);
}

bool ConfigValue::BooleanValue() const {
    std::string lower(Trimmed(text_));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

std::string ConfigValue::TextOf(const ConfigDefault& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return FormatDouble(std::get<double>(value));
}
