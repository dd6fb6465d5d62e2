/*
 * Shortens numbers for display: amounts with a suffix per group of thousands, whole-number texts
 * and English ordinals. An amount is divided by 1000 to the power of its group count, rounded to
 * decimal text by core, written in the current culture by numbertext and given its suffix. The
 * overloads differ on purpose in their results: the double form cuts to four characters, while the
 * 32-bit form keeps two decimals. The 64-bit form hands larger values to the double form, and the
 * float form goes through the 32-bit one.
 */
#include "foundation/utils/NumberFormatting.h"

#include <climits>
#include <cmath>

#include "core/text/DecimalText.h"
#include "core/text/Utf16.h"

namespace foundation {
namespace {
// Dividing a natural logarithm by ln 1000 gives the logarithm to base 1000, whose whole part is
// the number of thousand groups.
constexpr double kLn1000 = 6.907755278982137;
constexpr float kLn1000Single = 6.9077554f;

// Double precision keeps 15 significant digits before rounding, single precision 7.
constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// Needs groups >= 1: group 1 is at index 0, "k". The list has 5 + 26 * 26 = 681 entries, and the
// largest finite double has 102 groups, so the fallback to the last entry is only a bound.
const std::string& Suffix(int groups) {
    const auto& list = CURRENCY_ABBREVATIONS();
    const auto index = static_cast<std::size_t>(groups - 1);
    return index < list.size() ? list[index] : list.back();
}
} // namespace

const std::vector<std::string>& CURRENCY_ABBREVATIONS() {
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l{"k", "m", "b", "t", "q"};
        for (char a = 'a'; a <= 'z'; ++a)
            for (char b = 'a'; b <= 'z'; ++b)
                l.push_back(std::string{a, b});
        return l;
    }();
    return list;
}

std::string AbbrivateNum(double num) {
    if (!std::isfinite(num)) return numbertext::FormatNonFinite(num);
    // Negative numbers of any size also end here and are never abbreviated: -5000 reads "-5,000"
    // in en-US.
    if (num < 1000)
        return numbertext::FormatDecimalUtf8(core::RoundToDecimal(num, kDoubleDigits, 0), 0, true);
    // For 1234567 the logarithm ratio is about 2.03, so groups is 2, v is 1.234567 and the result
    // is "1.23m" in en-US.
    const int groups = static_cast<int>(std::log(num) / kLn1000);
    const double v = num / std::pow(1000.0, groups);
    std::u16string text = numbertext::FormatDecimal(core::RoundToDecimal(v, kDoubleDigits, 2), 2, false);
    // The cut counts the separator: 123456 gives "123.46", then "123.", and the trimming below
    // leaves "123k".
    if (text.size() > 4) text.resize(4);
    // A cut that ends on the decimal separator drops it ("100." becomes "100"); cultures that write
    // a comma drop theirs too, or the counter would read "100,k".
    const std::u16string separator = numbertext::DecimalSeparator();
    auto isSeparator = [&separator](char16_t c) {
        return c == u'.' || (separator.size() == 1 && c == separator[0]);
    };
    while (!text.empty() && isSeparator(text.front()))
        text.erase(text.begin());
    while (!text.empty() && isSeparator(text.back()))
        text.pop_back();
    return core::ToUtf8(text) + Suffix(groups);
}

std::string AbbrivateNum(std::uint64_t num) {
    if (num <= 999) return numbertext::FormatInteger(static_cast<std::int64_t>(num));
    return AbbrivateNum(static_cast<double>(num));
}

std::string AbbrivateNum(std::int32_t num) {
    if (num <= 999) return numbertext::FormatInteger(num);
    const float value = static_cast<float>(num);
    // The logarithm is taken in double and narrowed before the division, so the group count comes
    // from single-precision operands.
    const float logValue = static_cast<float>(std::log(static_cast<double>(value)));
    const int groups = static_cast<int>(logValue / kLn1000Single);
    const float v = value / static_cast<float>(std::pow(1000.0, static_cast<double>(groups)));
    return numbertext::FormatDecimalUtf8(core::RoundToDecimal(v, kSingleDigits, 2), 2, false) +
           Suffix(groups);
}

std::string AbbrivateNum(float num) {
    // Out-of-range and not-a-number values are held at the int limits rather than left undefined.
    const float whole = std::floor(num);
    // Written as a negated comparison so that not-a-number, which fails every ordering test, also
    // lands here.
    if (!(whole >= static_cast<float>(INT_MIN))) return AbbrivateNum(std::int32_t{INT_MIN});
    // 2147483648 is 2^31, the first value too large for the cast below. INT_MAX itself has no
    // exact float form, so comparing against it would be misleading.
    if (whole >= 2147483648.0f) return AbbrivateNum(std::int32_t{INT_MAX});
    return AbbrivateNum(static_cast<std::int32_t>(whole));
}

namespace {
std::string IntString(double num, int significantDigits) {
    if (!std::isfinite(num)) return numbertext::FormatNonFinite(num);
    // The digit count matches the caller's type, so that binary noise beyond its precision does
    // not sway the rounding to a whole number.
    const std::string rounded = core::RoundToDecimal(num, significantDigits, 0);
    if (rounded == "0") return "0";
    return numbertext::FormatDecimalUtf8(rounded, 0, false);
}
} // namespace

std::string ToIntString(double num) {
    return IntString(num, kDoubleDigits);
}
std::string ToIntString(float num) {
    return IntString(num, kSingleDigits);
}

std::string GetOrderText(std::int32_t index) {
    // The last two digits decide the teens before the last one is looked at: 111 gives 11 and
    // "th", while 121 gives 21 and "st". A negative index keeps a negative remainder, matches no
    // case and takes "th".
    const int t = index % 100;
    const char* suffix = "th";
    if (t < 11 || t > 19) {
        switch (t % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return numbertext::FormatInteger(index) + suffix;
}

} // namespace foundation
