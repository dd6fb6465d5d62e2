/*
 * Fills a chest's tutorial popup with the current progress, records that it was shown and wires
 * its close button. The base class runs these steps in Initialize, and the two subclasses supply
 * the chest definition and the flag to set. Construct has to come before Initialize, which reads
 * both services.
 */
#include "store/chests/ChestTutorialPopups.h"

#include "core/di/DiContainer.h"
#include "economy/chests/ChestDataBase.h"
#include "economy/chests/ChestService.h"
#include "economy/currency/CurrencyScriptable.h"
#include "foundation/data/DataService.h"
#include "store/chests/ChestProgressBar.h"
#include "ui/buttons/BaseButton.h"

namespace store {

// Either service may be absent: without chests the bar keeps its built state, without data nothing
// is recorded.
void ChestTutorialPopup::Construct(core::Optional<economy::ChestService> chestService,
                                   core::Optional<foundation::DataService> dataService) {
    chestService_ = chestService.Ptr();
    _dataService = dataService.Ptr();
}

void ChestTutorialPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void ChestTutorialPopup::Initialize() {
    BasePopup::Initialize();
    auto definition = FindDefinition();
    if (definition)
        if (auto* bar = chestProgressBar.Get()) {
            // Set before SetProgress, which computes the fill and the text from it.
            bar->requiredAmount = definition->GetChestSettings().requiredAmount;
            auto currency = definition->GetCurrency();
            bar->SetProgress(currency ? static_cast<int>(currency->Currency()) : 0);
        }
    // Runs even if no definition was found, so the tutorial counts as shown regardless of the bar.
    if (_dataService) MarkShown(*_dataService);
    if (auto* button = closeButton.Get()) {
        // The handler tests this reference before use instead of holding a bare this.
        engine::ObjectRef<ChestTutorialPopup> self(this);
        KeepUntilDestroyed(button->onPointerClickEvent.Add([self] {
            if (self) self->Disappear();
        }));
    }
}

std::shared_ptr<economy::ChestDataBase> LevelChestTutorialPopup::FindDefinition() const {
    return chestService_ ? chestService_->GetData<economy::LevelChestData>() : nullptr;
}
void LevelChestTutorialPopup::MarkShown(foundation::DataService& dataService) const {
    dataService.SetIsLevelChestTutorialShown(true);
}

std::shared_ptr<economy::ChestDataBase> StarChestTutorialPopup::FindDefinition() const {
    return chestService_ ? chestService_->GetData<economy::StarChestData>() : nullptr;
}
void StarChestTutorialPopup::MarkShown(foundation::DataService& dataService) const {
    dataService.SetIsStarChestTutorialShown(true);
}

} // namespace store
