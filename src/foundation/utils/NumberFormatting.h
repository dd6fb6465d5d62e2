#pragma once
// Short number texts for counters, ranks and ordinals, in the current number culture.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/utils/NumberCulture.h"

namespace foundation {

// "k", "m", "b", "t", "q", then "aa" .. "zz": the suffix of group count e is at position e - 1.
const std::vector<std::string>& CURRENCY_ABBREVATIONS();

// 1234 -> "1.23k", 12345 -> "12.3k": two decimals cut to four characters; below 1000 the whole
// number with group separators.
std::string AbbrivateNum(double num);
std::string AbbrivateNum(std::uint64_t num);
// 12345 -> "12.35k": two decimals always kept; up to 999 the plain number.
std::string AbbrivateNum(std::int32_t num);
// The integer form of the largest whole number not above `num`.
std::string AbbrivateNum(float num);

// Rounded half away from zero, no group separators; "0" for anything that rounds to zero.
std::string ToIntString(double num);
std::string ToIntString(float num);

// English ordinal: 1st, 2nd, 3rd, 4th, 11th, 21st, 111th.
std::string GetOrderText(std::int32_t index);

} // namespace foundation
