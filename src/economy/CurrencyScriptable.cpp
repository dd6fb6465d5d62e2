#include "economy/CurrencyScriptable.h"

namespace economy {

void ReadJson(const core::JsonReader& reader, CurrencyScriptable& currency) {
    reader.Read("CurrencyID", currency.CurrencyID);
    reader.Read("flowPieceTemplate", currency.flowPieceTemplate);
    reader.Read("cachedValue", currency.cachedValue);
}

void ReadJson(const core::JsonReader& reader, CurrencySystemSettings& settings) {
    reader.Read("currencyScriptables", settings.currencyScriptables);
}

} // namespace economy
