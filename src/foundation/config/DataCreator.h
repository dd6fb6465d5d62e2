#pragma once
// Authoring assets that turn a settings record into the JSON text an author pastes into the remote
// configuration. The running game never reads them. The answer-list and hard-level creators live with
// the word core.
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "foundation/config/BundlePopupSettings.h"
#include "foundation/config/FreeGemSettings.h"
#include "foundation/config/JsonText.h"
#include "foundation/config/PiggyBankSettings.h"
#include "foundation/config/StoreSettings.h"

namespace foundation {

class DataCreator {
public:
    virtual ~DataCreator() = default;
    // Writes the held record's JSON text into jsonShowCase.
    virtual void Serialize() = 0;
    virtual void SetDataToFramework() {}

    std::string jsonShowCase;
};

class PiggyBankDataCreator : public DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(piggyBankSettings)); }
    PiggyBankSettings piggyBankSettings;
};

class StoreSettingsDataCreator : public DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(storeSettings)); }
    StoreSettings storeSettings;
};

class FreeGemSettingsDataCreator : public DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(freeGemSettings)); }
    FreeGemSettings freeGemSettings;
};

class BundlePopupSettingsDataCreator : public DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(bundlePopupSettings)); }
    BundlePopupSettings bundlePopupSettings;
};

} // namespace foundation
