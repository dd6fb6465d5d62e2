#pragma once
// The piggy bank's bar: filled by the balance over the cap, with a marker at the purchase threshold.
// It never goes back down while it is on screen (a bank emptied under it keeps the bar full).
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/config/PiggyBankSettings.h"

namespace core {
class SignalBus;
}
namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine
namespace economy {
class CurrencyScriptable;
}
namespace foundation {
class StandardSetupConfigs;
}

namespace store {

class PiggyBankProgressBar : public engine::Component, public core::IInjectable {
public:
    static constexpr float kFillSeconds = 1;

    // Set by the template.
    engine::ObjectRef<engine::RectTransform> rectTransform;
    engine::ObjectRef<engine::RectTransform> purchasableVisual;
    engine::ObjectRef<engine::Text> purchasableAmountTMP;
    engine::ObjectRef<engine::Text> capAmountTMP;
    engine::ObjectRef<engine::Image> fillBar;

    void Construct(core::Optional<foundation::StandardSetupConfigs> configs, core::Optional<core::SignalBus> signalBus,
                   std::shared_ptr<core::DiContainer> container);
    void InjectFrom(core::DiContainer& container) override;

    // The fill for the balance now, never below the fill shown.
    float TargetFill() const;
    void Fill(bool withTween);

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<economy::CurrencyScriptable> piggyGemCurrency;
    foundation::PiggyBankSettings piggyBankSettings;
    bool started_ = false;
};

} // namespace store
