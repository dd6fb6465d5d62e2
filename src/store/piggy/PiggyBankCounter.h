#pragma once
// The piggy bank's counter on the home screen: the saved gems with a pig that shows the bank's state
// (empty, purchasable, full: then the label reads "Full"); a tap opens the piggy bank popup. Hidden
// until the piggy bank is unlocked.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace cloud {
class IUserController;
}
namespace engine {
class Image;
class Text;
} // namespace engine
namespace economy {
class CurrencyScriptable;
}
namespace foundation {
class LocalizationService;
class StandardSetupConfigs;
} // namespace foundation
namespace ui {
class PopupService;
}

namespace store {

class PiggyBankCounter : public engine::Component, public core::IInjectable {
public:
    engine::ObjectRef<engine::Image> piggyIcon;
    engine::ObjectRef<engine::Text> amountText;

    void Construct(core::Optional<ui::PopupService> popupService, core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::StandardSetupConfigs> configs,
                   core::Optional<foundation::LocalizationService> localization,
                   std::shared_ptr<core::DiContainer> container);
    void InjectFrom(core::DiContainer& container) override;
    void ShowPopup();
    bool IsPiggyBankUnlocked() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::shared_ptr<ui::PopupService> _popupService;
    std::shared_ptr<cloud::IUserController> _userController;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<foundation::LocalizationService> _localizationService;
    std::shared_ptr<economy::CurrencyScriptable> piggyGemCurrency;
};

} // namespace store
