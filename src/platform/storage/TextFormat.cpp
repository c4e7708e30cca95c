/*
 * Turns numbers into text with std::to_chars, which ignores the locale. General formatting trims
 * to a count of significant digits; fixed formatting takes the shortest decimal text that reads
 * back as the value and rounds that text digit by digit in RoundDecimalText. NonFiniteText catches
 * NaN and the infinities before either path, since the rounding code expects only digits, a point
 * and a minus sign.
 */
#include "platform/storage/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {
// Fixed-notation text of the smallest and largest doubles fits in this.
constexpr size_t kBufferSize = 512;
constexpr int kMaxDecimals = 99;

bool NonFiniteText(double value, std::string& out) {
    if (std::isnan(value))
        out = "NaN";
    else if (std::isinf(value))
        out = value > 0 ? "Infinity" : "-Infinity";
    else
        return false;
    return true;
}

template <class T>
std::string FormatGeneral(T value, int significantDigits) {
    std::string text;
    if (NonFiniteText(value, text)) return text;
    // Catches negative zero as well, which compares equal to 0 and would otherwise print as "-0".
    if (value == 0) return "0";
    char buffer[kBufferSize];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    text.assign(buffer, result.ptr);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

// Rounds a plain decimal text ("-12.345") to `decimals` places, half away from zero.
std::string RoundDecimalText(std::string_view text, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t point = text.find('.');
    std::string whole(text.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view{} : text.substr(point + 1));

    // Has to be read before the resize cuts the digit off; the size test keeps the index in range
    // when the text has fewer decimals than asked for.
    bool roundUp = static_cast<int>(fraction.size()) > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    std::string digits = whole + fraction;
    if (roundUp) {
        // Carries through trailing nines: "-9.996" to 2 places keeps "999", which turns to "000"
        // and gains a leading 1, giving "-10.00".
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    std::string out = (negative && !zero) ? "-" : "";
    // Measured from the right, because the carry may have added a digit to the whole part.
    size_t wholeCount = digits.size() - fraction.size();
    out.append(digits, 0, wholeCount);
    if (decimals > 0) {
        out.push_back('.');
        out.append(digits, wholeCount, std::string::npos);
    }
    return out;
}

template <class T>
std::string FormatFixedImpl(T value, int decimals) {
    std::string text;
    if (NonFiniteText(value, text)) return text;
    char buffer[kBufferSize];
    // The shortest text that reads back as this value, so a float's 75.95 is rounded as 75.95 rather
    // than as its binary neighbour 75.9499969.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return RoundDecimalText(std::string_view(buffer, result.ptr - buffer), decimals);
}
}  // namespace

std::string FormatFloat(float value) {
    return FormatGeneral(value, 7);
}
std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

std::string FormatPadded(long long value, int minDigits) {
    // Unsigned magnitude so the most negative value has a positive counterpart.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    std::string digits(buffer, result.ptr);
    // The size test also keeps the unsigned subtraction from wrapping when there are digits enough
    // already. The sign is added after the padding, so it does not count towards minDigits.
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string FormatFixed(double value, int decimals) {
    return FormatFixedImpl(value, decimals);
}
std::string FormatFixed(float value, int decimals) {
    return FormatFixedImpl(value, decimals);
}

std::string FormatInt(long long value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
