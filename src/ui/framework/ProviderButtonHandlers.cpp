/*
 * Drives a provider button from the injected gateway and popup handler. SetProvider fills the logo
 * and name, and in the login and link handlers also starts a wait for the gateway. Answers from a
 * sign-in end in a popup, opened after the others are closed. One cancellation source covers the
 * running work: RefreshToken replaces it and OnDestroy cancels it.
 */
#include "ui/framework/ProviderButtonHandlers.h"

#include <stdexcept>

#include "core/di/DiContainer.h"
#include "core/tasks/Waits.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "framework/logging/KorvelLog.h"
#include "ui/framework/InfoPopup.h"
#include "ui/framework/KorvelPopupHandler.h"
#include "ui/framework/ProviderIcons.h"

namespace framework {

namespace {
// The gateway is taken by value, so the coroutine keeps it alive for as long as it polls. With no
// gateway it finishes at once.
core::Task<void> WaitUntilReady(std::shared_ptr<IKorvelFrameworkGateway> gateway, core::CancellationToken token) {
    if (!gateway) co_return;
    auto ready = [gateway] { return gateway->IsReady(); };
    co_await core::Tasks::WaitUntil(ready, token);
}
} // namespace

void BaseProviderButtonHandler::Construct(core::Optional<IKorvelFrameworkGateway> gateway,
                                          core::Optional<KorvelPopupHandler> popupHandler) {
    // The gateway is checked first, so when both are missing the error names the gateway. Nothing
    // is stored unless both are present.
    if (!gateway) throw std::invalid_argument("Value cannot be null. (Parameter 'gateway')");
    if (!popupHandler) throw std::invalid_argument("Value cannot be null. (Parameter 'popupHandler')");
    gateway_ = gateway.Ptr();
    popupHandler_ = popupHandler.Ptr();
}

void BaseProviderButtonHandler::InjectFrom(core::DiContainer& container) {
    Construct(core::Optional<IKorvelFrameworkGateway>(container.TryResolve<IKorvelFrameworkGateway>()),
              core::Optional<KorvelPopupHandler>(container.TryResolve<KorvelPopupHandler>()));
}

std::string BaseProviderButtonHandler::DisplayName(Sondel::NetworkProvider provider) {
    switch (provider) {
    case Sondel::NetworkProvider::ProviderFacebook:
        return "Facebook";
    case Sondel::NetworkProvider::ProviderDummy:
        return "Editor";
    case Sondel::NetworkProvider::ProviderGoogle:
        return "Google";
    case Sondel::NetworkProvider::ProviderSignInWithApple:
        return "Apple";
    default:
        return "None";
    }
}

void BaseProviderButtonHandler::SetProvider(Sondel::NetworkProvider provider) {
    provider_ = provider;
    const std::string name = DisplayName(provider);
    if (useText && providerNameText) providerNameText->setText(name);
    if (useLogo && providerLogoImage) {
        // The display name is also the icon's key: Google looks up "Icons/Google". A provider
        // named "None" has no icon, so the image keeps its sprite and the error is logged.
        auto sprite = FindProviderIcon("Icons/" + name);
        if (sprite)
            providerLogoImage->setSprite(sprite);
        else
            KorvelLog::LogError(Tag, "Failed to load sprite for provider: " + name);
    }
}

void BaseProviderButtonHandler::ShowStatusPopup(const std::string& title, const std::string& message) {
    auto* handler = popupHandler_.get();
    // The shared pointer can outlive the engine object behind it, so a non-null pointer alone is
    // not enough.
    if (!handler || handler->IsDestroyed()) {
        KorvelLog::LogError(Tag, "_popupHandler is null");
        return;
    }
    handler->CloseAllPopups();
    if (auto* popup = handler->Show<AuthenticationStatusPopup>()) popup->Initialize(title, message);
}

core::CancellationToken BaseProviderButtonHandler::RefreshToken() {
    // Cancel comes before the replacement: tokens already handed out belong to the old source, and
    // nothing could cancel them through cts_ afterwards.
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
    cts_ = core::CancellationTokenSource();
    return cts_.Token();
}

void BaseProviderButtonHandler::WaitUntilGatewayReady() {
    // The wait runs on the current source, so the next RefreshToken ends it as well as OnDestroy.
    readyWait_ = WaitUntilReady(gateway_, cts_.Token());
}

void BaseProviderButtonHandler::OnDestroy() {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
}

void LoginButtonHandler::SetProvider(Sondel::NetworkProvider provider) {
    BaseProviderButtonHandler::SetProvider(provider);
    WaitUntilGatewayReady();
}

void LoginButtonHandler::OnConflict(const std::string& conflictedSondelID, ConflictPopup::Source source) {
    auto* handler = popupHandler_.get();
    if (!handler || handler->IsDestroyed()) {
        KorvelLog::LogError(Tag, "_popupHandler is null");
        // The source is completed even though no popup opens, otherwise whoever awaits the answer
        // would wait on.
        if (source) source->TrySetResult(CloudProgress::Local);
        return;
    }
    handler->CloseAllPopups();
    auto* popup = handler->Show<ConflictPopup>();
    if (!popup) {
        KorvelLog::LogError(Tag, "Failed to show ConflictPopup");
        if (source) source->TrySetResult(CloudProgress::Local);
        return;
    }
    // The source is handed over only once a popup exists, because the failure branches above still
    // need it.
    popup->Initialize(conflictedSondelID, std::move(source));
}

void LinkButtonHandler::SetProvider(Sondel::NetworkProvider provider) {
    BaseProviderButtonHandler::SetProvider(provider);
    WaitUntilGatewayReady();
}

void LinkButtonHandler::OnProviderAlreadyLinked() {
    ShowStatusPopup("Provider Already Linked", "This provider is already linked to another account.");
}

} // namespace framework
