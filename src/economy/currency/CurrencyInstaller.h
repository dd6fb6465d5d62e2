#pragma once
// Binds the main scene's currencies: for each asset of the settings, one currency object of the
// asset's storage kind (under CurrencyScriptable and the kind's own class, with the asset's CurrencyID
// as the id) and the pooled factory of its flying pieces under the same id. Waiting pieces are kept
// under `pieceHolder`, an object of the main scene.
#include "core/di/DiContainer.h"
#include "economy/currency/CurrencyAsset.h"

namespace engine {
class Transform;
}

namespace economy {

class CurrencyInstaller {
public:
    static void Install(core::DiContainer& container, const CurrencySystemSettings& settings,
                        engine::Transform* pieceHolder);
};

} // namespace economy
