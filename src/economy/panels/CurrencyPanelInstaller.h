#pragma once
// On a counter panel's object: binds the currency the panel names, in a context of the panel's own
// over the scene's container, and builds the panel from it (its Construct).
#include "core/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "foundation/config/CurrencyID.h"

namespace economy {

class CurrencyPanelInstaller : public engine::Component, public core::IInjectable {
public:
    foundation::CurrencyID currencyScriptable = foundation::CurrencyID::GemID;

    void InjectFrom(core::DiContainer& container) override;
};

} // namespace economy
