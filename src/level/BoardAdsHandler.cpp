/*
 * Turns each answer signal into a delayed request for an interstitial. The signal handler picks
 * the gateway and configuration, then starts a coroutine that waits, checks the new-line setting
 * and asks the ad service. Nothing waits for the outcome, so the board is not held up.
 */
#include "level/BoardAdsHandler.h"

#include "board/BoardSignals.h"
#include "core/json/Json.h"
#include "core/tasks/Waits.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "level/LevelService.h"

namespace board {

BoardAdsHandler::BoardAdsHandler(std::shared_ptr<core::SignalBus> signalBus,
                                 std::shared_ptr<level::LevelService> levelService,
                                 std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                 std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : signalBus_(std::move(signalBus)), levelService_(std::move(levelService)), gateway_(std::move(gateway)),
      configs_(std::move(configs)) {}

BoardAdsHandler::~BoardAdsHandler() = default;

void BoardAdsHandler::Initialize() {
    // A repeated Initialize keeps the existing subscription, so one answer does not start two
    // requests.
    if (!answerUpdate_)
        answerUpdate_ = signalBus_->Subscribe<AnswerUpdateSignal>(this, &BoardAdsHandler::OnAnswerUpdate);
}

void BoardAdsHandler::Dispose() {
    answerUpdate_.Reset();
}

void BoardAdsHandler::OnAnswerUpdate(const AnswerUpdateSignal&) {
    // The fallbacks are looked up per answer, not at construction, so a gateway or configuration
    // published later is still found.
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto configs = configs_ ? configs_ : foundation::KorvelFrameworkWrapper::Configs();
    // The coroutine takes its pointers by value, which keeps both objects alive across the delay.
    ShowNewLineInterstitial(std::move(gateway), std::move(configs), LifetimeToken()).Forget();
}

core::Task<void>
BoardAdsHandler::ShowNewLineInterstitial(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                         std::shared_ptr<foundation::StandardSetupConfigs> configs,
                                         core::CancellationToken lifetime) {
    co_await core::Tasks::Delay(kDelaySeconds, lifetime);
    // Checked after the delay, so the setting in force at that moment decides.
    if (!configs || !configs->Data()->HasAdOnNewLine()) co_return;
    auto ad = gateway ? gateway->Services().Ad() : nullptr;
    if (!ad) co_return;
    auto shown = ad->ShowInterstitial(kPlacement, core::Json());
    shown.Forget();
}

} // namespace board
