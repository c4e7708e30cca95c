#pragma once
// Number text exactly as the game's texts quote it, with "." as the decimal
// point whatever the machine's locale.
#include <concepts>
#include <string>

// Default text of a float: at most 7 significant digits, no trailing zeros
// ("75.9", "3", "0.25"); exponent form from 1E+07 up and below 1E-04 ("1.5E+07",
// "1E-05"); "NaN", "Infinity", "-Infinity"; negative zero reads "0".
std::string FormatFloat(float value);
// The same for a double, with at most 15 significant digits.
std::string FormatDouble(double value);

// Whole number padded with zeros to at least `minDigits` digits, sign in front:
// "D2"/"{0:00}" style (7 -> "07", -3 -> "-03", 123 -> "123").
std::string FormatPadded(long long value, int minDigits);
inline std::string FormatPad2(int value) {
    return FormatPadded(value, 2);
}

// "F<n>" style: exactly `decimals` decimals, rounded half away from zero on the
// value's shortest decimal text (so 1.005 gives "1.01", 2.5 with "F0" gives "3").
// A result that rounds to zero never shows a minus sign.
std::string FormatFixed(double value, int decimals);
std::string FormatFixed(float value, int decimals);
template <std::integral T>
std::string FormatFixed(T value, int decimals) {
    return FormatFixed(static_cast<double>(value), decimals);
}

std::string FormatInt(long long value);
