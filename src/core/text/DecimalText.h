#pragma once
// Decimal text of a double, exact and independent of any culture: what the number formats of the UI and
// the price texts round with.
#include <string>

namespace core {

// `value` (finite) reduced to `significantDigits` significant digits, then rounded half away from zero to
// `fractionDigits` decimals, as an exact decimal text ("-12.35"). A result of zero has no sign.
std::string RoundToDecimal(double value, int significantDigits, int fractionDigits);

} // namespace core
