#pragma once
// The store over any screen, opened by the booster and hint buttons when the player lacks one. When it
// has gone it may offer a free booster: when asked to (the default, for Arrow), the player has none of
// that booster and too few gems to buy one.
#include <memory>

#include "boosters/IBoosterOfferPopup.h"
#include "board/BoosterType.h"
#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace economy {
class InventoryService;
}
namespace ui {
class PopupService;
}

namespace store {

class StoreHandler;

class StorePopup : public ui::BasePopup, public boosters::IBoosterOfferPopup {
public:
    engine::ObjectRef<store::StoreHandler> storeHandler;

    void Construct(core::Optional<ui::PopupService> popupService,
                   core::Optional<economy::InventoryService> inventoryService);

    StoreHandler* GetStoreHandler() const { return storeHandler.Get(); }
    void ShowBoosterOfferOnClose(bool isShow, board::BoosterType boosterType) override {
        _isShowOfferPopup = isShow;
        _boosterTypeOnClose = boosterType;
    }
    void ShowBoosterOfferOnClose(bool isShow) { _isShowOfferPopup = isShow; }
    bool IsShowOfferPopup() const { return _isShowOfferPopup; }
    board::BoosterType BoosterTypeOnClose() const { return _boosterTypeOnClose; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void PostDisappear() override;

private:
    bool _isShowOfferPopup = true;
    board::BoosterType _boosterTypeOnClose = board::BoosterType::Arrow;
    std::shared_ptr<ui::PopupService> _popupService;
    std::shared_ptr<economy::InventoryService> _inventoryService;
};

} // namespace store
