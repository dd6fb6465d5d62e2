#pragma once
// The framework's small sign-in chain. AuthenticationPopup asks whether to link the account (confirm:
// the linking popup) or sign out (reject: the sign-out popup); LogoutPopup only closes. Linking and
// sign-in show provider buttons in a button popup.
#include <memory>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "ui/framework/ConfirmationPopup.h"
#include "ui/framework/MultiButtonPopup.h"

namespace framework {

class KorvelPopupHandler;
class BaseProviderButtonHandler;

class AuthenticationPopup : public ConfirmationPopup {
public:
    void Construct(core::Optional<KorvelPopupHandler> popupHandler);

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Init() override;

private:
    std::shared_ptr<KorvelPopupHandler> popupHandler_;
};

class LogoutPopup : public ConfirmationPopup {
public:
    void Construct(core::Optional<IKorvelFrameworkGateway> gateway);

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Init() override;

private:
    std::shared_ptr<IKorvelFrameworkGateway> gateway_;
};

class AuthenticationPopupBase : public MultiButtonPopup {
public:
    BaseProviderButtonHandler* providerButtonHandler = nullptr;

    void Construct(core::Optional<IKorvelFrameworkGateway> gateway, core::Optional<KorvelPopupHandler> popupHandler);
    const std::shared_ptr<IKorvelFrameworkGateway>& gateway() const { return gateway_; }

protected:
    void InjectPopup(core::DiContainer& container) override;

private:
    std::shared_ptr<IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<KorvelPopupHandler> popupHandler_;
};

class LinkingPopup : public AuthenticationPopupBase {};
// The framework's own sign-in popup (the game's account screens have their own).
class LoginPopup : public AuthenticationPopupBase {};

} // namespace framework
