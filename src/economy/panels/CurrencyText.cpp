/*
 * Turns a balance into label text in two steps, first the number by the asset's flags, then the
 * optional wrapper around it.
 */
#include "economy/panels/CurrencyText.h"

#include <cmath>

#include "core/text/DecimalText.h"
#include "economy/currency/CurrencyAsset.h"
#include "foundation/utils/NumberCulture.h"
#include "foundation/utils/NumberFormatting.h"

namespace economy {
namespace {

// A double carries 15 significant decimal digits faithfully.
constexpr int kDoubleDigits = 15;

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

std::string CurrencyText(double value, const CurrencyAsset& asset) {
    std::string text;
    // Infinities and NaN are caught first, before rounding or abbreviating.
    if (!std::isfinite(value))
        text = foundation::numbertext::FormatNonFinite(value);
    else if (asset.willAbbrivate)
        text = foundation::AbbrivateNum(value);
    else
        text = foundation::numbertext::FormatDecimalUtf8(core::RoundToDecimal(value, kDoubleDigits, 0), 0,
                                                         asset.willFormat);
    if (IsBlank(text)) text = "0";
    if (IsBlank(asset.specialFormat)) return text;
    std::string formatted = asset.specialFormat;
    const auto at = formatted.find("{0}");
    // Only the first "{0}" is replaced: "x{0}" with 12 gives "x12". A format without it is
    // returned unchanged.
    if (at != std::string::npos) formatted.replace(at, 3, text);
    return formatted;
}

} // namespace economy
