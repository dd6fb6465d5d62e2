#pragma once
// The boosters' way into the store: the store popup, opened through the popup service by its face
// (boosters::IBoosterOfferPopup) under the template "Popups/StorePopup". Until a store popup is
// registered the popup service finds none: the path logs it and reports nothing bought.
#include <memory>

#include "boosters/BoosterPorts.h"
#include "core/di/Inject.h"

namespace ui {
class PopupService;
}

namespace app {

class BoosterStore : public boosters::IBoosterStore {
public:
    static constexpr const char* kStorePopupPath = "Popups/StorePopup";

    using Inject = core::Deps<core::Optional<ui::PopupService>>;
    explicit BoosterStore(std::shared_ptr<ui::PopupService> popupService) : popupService_(std::move(popupService)) {}

    bool IsStoreVisible() const override;
    core::Task<bool> ShowStore(board::BoosterType offer) override;

private:
    // A template of the popup service's settings that makes the face, or the registered "Popups/StorePopup".
    bool HasStorePopup() const;

    std::shared_ptr<ui::PopupService> popupService_;
};

} // namespace app
