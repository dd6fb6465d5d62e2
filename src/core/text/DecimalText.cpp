/*
 * Turns a double into plain decimal text by rounding twice: snprintf first cuts it to the
 * significant digits, then the digit string is rounded half up, away from zero, to the fraction
 * digits. The first pass hides binary noise, so 2.675 with 15 and 2 digits gives "2.68" although
 * the stored double lies just below 2.675.
 */
#include "core/text/DecimalText.h"

#include <cstdio>
#include <cstdlib>

namespace core {

std::string RoundToDecimal(double value, int significantDigits, int fractionDigits) {
    // Scientific text with the wanted significant digits: "-d.ddde+XX".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, value);
    std::string text(buffer);
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const auto ePos = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    int exponent = std::atoi(text.c_str() + ePos + 1);

    // Digit i stands for 10^(exponent - i); keep those down to 10^-fractionDigits.
    const int keep = exponent + fractionDigits + 1;
    // Even the first digit lies below the rounding digit, so the value rounds to zero.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            // The carry turns trailing nines into zeros. With 3 and 1 digits, 9.99 keeps "99",
            // which becomes "00", then "100" with exponent 1: "10.0".
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
                digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }

    // Lay the digits out around the decimal point.
    std::string integerPart, fractionPart;
    for (int place = exponent; place >= 0; --place) {
        const int i = exponent - place;
        integerPart += i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    }
    for (int f = 1; f <= fractionDigits; ++f) {
        // Negative for places before the first digit, as in 0.00123, which are filled with zeros.
        const int i = exponent + f;
        fractionPart +=
            i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    }
    // A negative exponent leaves integerPart empty, which also becomes "0".
    const auto firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
    // Drops the sign when everything rounded away, so -0.001 with two fraction digits gives
    // "0.00".
    const bool zero = integerPart == "0" && fractionPart.find_first_not_of('0') == std::string::npos;

    std::string result = (negative && !zero) ? "-" : "";
    result += integerPart;
    if (fractionDigits > 0) result += "." + fractionPart;
    return result;
}

} // namespace core
