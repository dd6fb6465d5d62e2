/*
 * Connects the level's end to the popup service and the gem currency. A level asks for an end
 * popup by kind, and the kind picks the popup class that the service shows; a popup that cannot be
 * made is logged, and for the second chance the refusal is sent over the signal bus in its place.
 * Gem payments look up the currency in the container at the time of the call.
 */
#include "app/DailyAdapters.h"

#include "core/di/DiContainer.h"
#include "economy/currency/CurrencyScriptable.h"

#include <fmt/format.h>

#include "board/BoardSignals.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "level/LevelService.h"
#include "screens/daily/DailyEndPopups.h"
#include "screens/levelend/DefaultEndPopups.h"
#include "screens/levelend/SecondChancePopup.h"
#include "screens/rules/PopupSequences.h"
#include "ui/popups/PopupService.h"

namespace app {

namespace {
// Holds the bus weakly over the wait, so a pending decline does not keep it alive: if the bus is
// gone by the next frame, nothing is fired.
core::Task<void> DeclineNextFrame(std::weak_ptr<core::SignalBus> weakBus) {
    co_await core::Tasks::NextFrame();
    if (auto bus = weakBus.lock()) bus->TryFire(board::SecondChanceButtonClickSignal{false});
}

// The level service pointer is only compared, not dereferenced. A mismatch is logged and the popup
// stays on screen; a popup that could not be shown is logged too, and the caller gets no result to
// tell it so.
template <typename Popup>
core::Task<void> ShowEndPopup(std::shared_ptr<ui::PopupService> popups, level::LevelService* levelService) {
    auto popup = co_await popups->Show<Popup>();
    if (!popup) {
        core::Log::Error("The level's end popup could not be shown");
        co_return;
    }
    // The popup took the game scene's level service when it was made; the handler's is the same one.
    if (popup->GetLevelService().get() != levelService)
        core::Log::Warning("The level's end popup was handed another level service than its scene's");
}
} // namespace

LevelPopupsAdapter::LevelPopupsAdapter(std::shared_ptr<ui::PopupService> popups,
                                       std::shared_ptr<core::SignalBus> signalBus)
    : popups_(std::move(popups)), signalBus_(std::move(signalBus)) {}

core::Task<void> LevelPopupsAdapter::ShowSecondChancePopup() {
    auto popup = co_await popups_->Show<screens::SecondChancePopup>();
    if (popup) co_return;
    // Without the popup the level must still end: the offer counts as declined.
    core::Log::Error("The second-chance popup could not be shown; the level ends as lost");
    // Not awaited: the signal comes a frame later, so the caller is not answered from inside its
    // own request.
    DeclineNextFrame(signalBus_).Forget();
}

core::Task<void> LevelPopupsAdapter::ShowEndGamePopup(level::EndGamePopupKind kind, level::LevelService* levelService) {
    switch (kind) {
    case level::EndGamePopupKind::DailySuccess:
        co_await ShowEndPopup<screens::DailySuccessPopup>(popups_, levelService);
        break;
    case level::EndGamePopupKind::DailyFail:
        co_await ShowEndPopup<screens::DailyFailPopup>(popups_, levelService);
        break;
    case level::EndGamePopupKind::DefaultSuccess:
        co_await ShowEndPopup<screens::DefaultSuccessPopup>(popups_, levelService);
        break;
    case level::EndGamePopupKind::DefaultFail:
        co_await ShowEndPopup<screens::DefaultFailPopup>(popups_, levelService);
        break;
    }
}

core::Task<void> LevelPopupsAdapter::ShowTransitionPopup() {
    co_return;
}

core::Task<void> LevelPopupsAdapter::HideTransitionPopup() {
    co_return;
}

void LevelPopupsAdapter::HideRaycastBlockerPopup() {}

void LevelPopupsAdapter::TryStartLevelStartPopupSequence() {
    if (popups_) screens::StartLevelStartPopupSequence(*popups_);
}

void LevelPopupsAdapter::ShowStorePopup() {
    core::Log::Info("The store popup comes with the store");
}

void ProfileGemRewards::AddGems(int amount, const std::string& placement, engine::Vector2 screenPoint) {
    // Zero and negative amounts end here without a log line, so this path cannot be used to take
    // gems away.
    if (amount <= 0 || !container_) return;
    auto gems = container_->TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID);
    if (!gems) {
        core::Log::Warning(fmt::format("Gems +{} ({}) not added: no gem currency in this scene", amount, placement));
        return;
    }
    // The pieces fly to a gem counter when one is on screen (the daily page's); a level's end popup has none.
    if (gems->TopPanel())
        gems->AddCurrency(amount, screenPoint, {}, {}, 0, false, placement);
    else
        gems->AddCurrency(amount, false, false, placement);
    core::Log::Info(fmt::format("Gems +{} ({}): {}", amount, placement, gems->Currency()));
}

} // namespace app
