#pragma once
// Currency symbols and price texts from the platform's culture data, and short relative-time texts.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace framework::CurrencyTools {

// The symbol of an ISO 4217 code ("USD" -> "$"), from a table built once: every culture with a country,
// grouped by the country's currency, each code taking the symbol of its first culture. The lookup is exact:
// "usd" is not found.
bool TryGetCurrencySymbol(std::string_view ISOCurrencySymbol, std::string& symbol);

// The amount as a price in the first culture whose country pays in `currencyCode` (either case);
// "0.00" (invariant) when no culture does.
std::string FormatCurrency(double amount, std::string_view currencyCode);

// The first culture (an ICU locale name such as "en_AS") whose country pays in `currencyCode`, the code
// matched exactly; none when no country does.
std::optional<std::string> CultureOfCurrency(std::string_view currencyCode);
// The culture's name in English ("English (American Samoa)").
std::string CultureEnglishName(std::string_view culture);
// The culture's decimal separator ("." or ",").
std::string DecimalSeparatorOf(std::string_view culture);

// Cut (not rounded) to `precision` decimal places, as the decimal text of the value reads.
double TruncateDecimal(double value, int precision);

// "dd.MM.yy HH:mm", "dd.MM.yy", "dd.MM.yyyy HH:mm" or "dd.MM.yyyy", exactly; a local wall-clock time.
// Two-digit years are 1930 to 2029.
std::optional<std::chrono::local_seconds> ParseNewsDate(std::string_view dateStr);

// "just now", "5 minutes ago", "1 week ago", ... from the date to the current local time; "" when the
// text is not a date.
std::string GetRelativeTime(std::string_view dateStr);
// The same against a given current local time.
std::string GetRelativeTime(std::string_view dateStr, std::chrono::local_seconds now);

// "3 days ago"; the plural "s" from 2 on.
std::string FormatTimeSpan(std::int32_t value, std::string_view unit);

} // namespace framework::CurrencyTools
