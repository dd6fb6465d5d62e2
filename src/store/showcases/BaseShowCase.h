#pragma once
// A tile of the store: it presents one showcase record and holds the purchase button of its product.
// The store builder copies a tile's template for each record, then gives it the record (SetData).
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "store/model/ShowCaseData.h"

namespace core {
class SignalBus;
}
namespace engine {
class GameObject;
}
namespace foundation {
class LocalizationService;
}

namespace store {

// One visual of a tile chosen by a key of its record (an icon, a background, a header).
struct KeyedVisual {
    std::string key;
    engine::ObjectRef<engine::GameObject> visual;
};
// Shows the visuals whose key equals `key` and hides every other; no match hides them all.
void ShowKeyed(std::vector<KeyedVisual>& visuals, const std::string& key);

class BaseShowCase : public engine::Component, public core::IInjectable {
public:
    std::shared_ptr<BaseShowCaseData> ShowCaseData;

    void Construct(core::Optional<core::SignalBus> signalBus,
                   core::Optional<foundation::LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;

    void SetData(std::shared_ptr<BaseShowCaseData> showCaseData);
    // Keeps a typed reference to ShowCaseData.
    virtual void CastData() = 0;
    virtual void Init() {}

protected:
    std::string Localized(const std::string& key) const;

    std::shared_ptr<core::SignalBus> SignalBus;
    std::shared_ptr<foundation::LocalizationService> LocalizationService;
};

} // namespace store
