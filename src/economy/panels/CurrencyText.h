#pragma once
// How a counter writes a balance: abbreviated ("1.23k") when the currency asks for it, else the whole
// number with group separators ("1,234") or without ("1234"), in the current number culture; a
// blank result reads "0"; a special format ("x{0}") wraps the number.
#include <string>

namespace economy {

struct CurrencyAsset;

std::string CurrencyText(double value, const CurrencyAsset& asset);

} // namespace economy
