#pragma once
// One currency asset: its id (the binding identifier of its copy and of its flying-piece factory),
// the template of the piece that flies to its panel, and its cached value.
#include <string>
#include <vector>

#include "core/json/JsonReader.h"
#include "foundation/config/CurrencyID.h"

namespace economy {

class CurrencyScriptable {
public:
    foundation::CurrencyID CurrencyID = foundation::CurrencyID::GemID;
    // The registered template name of the flying piece.
    std::string flowPieceTemplate;
    double cachedValue = 0;
};

// The currency settings record: the currency assets the main scene binds, one per currency.
struct CurrencySystemSettings {
    std::vector<CurrencyScriptable> currencyScriptables;
};

void ReadJson(const core::JsonReader& reader, CurrencyScriptable& currency);
void ReadJson(const core::JsonReader& reader, CurrencySystemSettings& settings);

} // namespace economy
