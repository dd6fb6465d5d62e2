/*
 * Ties the JSON keys of a currency asset and of the settings record to their fields through two
 * constant member tables, which the ReadJson overloads hand to the shared member reader.
 */
#include "economy/CurrencyScriptable.h"

#include "core/json/JsonMembers.h"

namespace economy {
namespace {

// The quoted keys are separate from the field names, so renaming a field leaves the file format
// alone, while changing a key does not.
constexpr auto kCurrencyScriptableMembers =
    core::JsonMembers(core::Member("CurrencyID", &CurrencyScriptable::CurrencyID),
                      core::Member("flowPieceTemplate", &CurrencyScriptable::flowPieceTemplate),
                      core::Member("cachedValue", &CurrencyScriptable::cachedValue));
constexpr auto kCurrencySystemSettingsMembers =
    core::JsonMembers(core::Member("currencyScriptables", &CurrencySystemSettings::currencyScriptables));

} // namespace

void ReadJson(const core::JsonReader& reader, CurrencyScriptable& value) {
    core::ReadMembers(reader, value, kCurrencyScriptableMembers);
}

void ReadJson(const core::JsonReader& reader, CurrencySystemSettings& value) {
    core::ReadMembers(reader, value, kCurrencySystemSettingsMembers);
}

} // namespace economy
