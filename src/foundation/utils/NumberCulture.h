#pragma once
// The culture that numbers shown to the player are written in, and the primitives that write them.
// Digits are always Latin, as the pinned font expects; separators and signs follow the culture.
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// A culture name such as "en-US" or "de-DE"; "" is the invariant culture. An unknown name is logged
// and leaves the culture unchanged. The culture is "en-US" until set.
void SetNumberCulture(std::string_view cultureName);
std::string GetNumberCulture();

namespace numbertext {

// An exact decimal text (core::RoundToDecimal makes one) written in the current culture with exactly
// `fractionDigits` decimals.
std::u16string FormatDecimal(std::string_view decimal, int fractionDigits, bool grouping);
std::string FormatDecimalUtf8(std::string_view decimal, int fractionDigits, bool grouping);
// For values that have no decimal text (not-a-number, infinities).
std::string FormatNonFinite(double value);

// An integer in the current culture without group separators.
std::string FormatInteger(std::int64_t value);

// The current culture's decimal separator.
std::u16string DecimalSeparator();

} // namespace numbertext
} // namespace foundation
