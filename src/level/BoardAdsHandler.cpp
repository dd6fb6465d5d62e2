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

BoardAdsHandler::~BoardAdsHandler() {
    *alive_ = false;
    Dispose();
}

void BoardAdsHandler::Initialize() {
    if (subscribed_) return;
    subscribed_ = true;
    signalBus_->Subscribe<AnswerUpdateSignal>(this, &BoardAdsHandler::OnAnswerUpdate);
}

void BoardAdsHandler::Dispose() {
    if (!subscribed_) return;
    subscribed_ = false;
    signalBus_->TryUnsubscribe<AnswerUpdateSignal>(this, &BoardAdsHandler::OnAnswerUpdate);
}

void BoardAdsHandler::OnAnswerUpdate(const AnswerUpdateSignal&) {
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto configs = configs_ ? configs_ : foundation::KorvelFrameworkWrapper::Configs();
    ShowNewLineInterstitial(std::move(gateway), std::move(configs), alive_).Forget();
}

core::Task<void>
BoardAdsHandler::ShowNewLineInterstitial(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                         std::shared_ptr<foundation::StandardSetupConfigs> configs,
                                         std::shared_ptr<bool> alive) {
    co_await core::Tasks::Delay(kDelaySeconds);
    if (!*alive || !configs || !configs->Data()->HasAdOnNewLine()) co_return;
    auto ad = gateway ? gateway->Services().Ad() : nullptr;
    if (!ad) co_return;
    auto shown = ad->ShowInterstitial(kPlacement, core::Json());
    shown.Forget();
}

} // namespace board
