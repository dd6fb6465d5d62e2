#pragma once
// The game's services behind the ports the daily screens and the level core declare for the level's
// end: the popups a level shows (the daily level's end popups; the numbered levels' and the second
// chance come with the level-end screens) and the gems the daily screens pay.
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "level/LevelPorts.h"
#include "screens/daily/DailyPorts.h"

namespace cloud {
class IUserController;
}
namespace core {
class DiContainer;
class SignalBus;
} // namespace core
namespace ui {
class PopupService;
}

namespace app {

class LevelPopupsAdapter final : public level::ILevelPopups {
public:
    using Inject = core::Deps<ui::PopupService, core::SignalBus>;
    LevelPopupsAdapter(std::shared_ptr<ui::PopupService> popups, std::shared_ptr<core::SignalBus> signalBus);

    // No second-chance popup exists yet: the offer is declined on the next frame, so the loss is final.
    core::Task<void> ShowSecondChancePopup() override;
    core::Task<void> ShowEndGamePopup(level::EndGamePopupKind kind, level::LevelService* levelService) override;
    core::Task<void> ShowTransitionPopup() override;
    core::Task<void> HideTransitionPopup() override;
    void HideRaycastBlockerPopup() override;
    void TryStartLevelStartPopupSequence() override;
    void ShowStorePopup() override;

private:
    std::shared_ptr<ui::PopupService> popups_;
    std::shared_ptr<core::SignalBus> signalBus_;
};

// Gems go straight onto the profile's gem balance (which reaches the cloud copy itself); the flying
// pieces come with the economy's currency panels.
// The gems of the daily page go through the economy's gem currency: reported, stored, and flown from
// the point the page names to the gem counter.
class ProfileGemRewards final : public screens::IDailyRewards {
public:
    using Inject = core::Deps<core::DiContainer>;
    explicit ProfileGemRewards(std::shared_ptr<core::DiContainer> container) : container_(std::move(container)) {}
    void AddGems(int amount, const std::string& placement, engine::Vector2 screenPoint) override;

private:
    std::shared_ptr<core::DiContainer> container_;
};

} // namespace app
