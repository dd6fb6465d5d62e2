#pragma once
// A sign-in provider's button in the framework's sign-in chain: its logo and name, and the status and
// conflict popups its sign-in answers open. The sign-in, sign-out and link operations themselves are
// not wired to any provider here: their clicks do nothing.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "framework/sondel/NetworkProvider.h"
#include "ui/framework/ConflictPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace framework {

class KorvelPopupHandler;

class BaseProviderButtonHandler : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* Tag = "BaseProviderButtonHandler";

    bool useLogo = true;
    bool useText = false;
    engine::Image* providerLogoImage = nullptr;
    engine::Text* providerNameText = nullptr;

    // Both are required: a missing one is an error naming it.
    virtual void Construct(core::Optional<IKorvelFrameworkGateway> gateway,
                           core::Optional<KorvelPopupHandler> popupHandler);
    void InjectFrom(core::DiContainer& container) override;

    virtual void SetProvider(Sondel::NetworkProvider provider);
    Sondel::NetworkProvider Provider() const { return provider_; }
    // "Facebook", "Editor", "Google", "Apple", or "None" for any other provider.
    static std::string DisplayName(Sondel::NetworkProvider provider);

    // Closes every shown framework popup and tells the title and message in the status popup.
    void ShowStatusPopup(const std::string& title, const std::string& message);
    // A new token for the next operation; the previous one is cancelled.
    core::CancellationToken RefreshToken();

protected:
    void OnDestroy() override;
    // Waits, a frame at a time, until the framework is ready (for the subclasses' SetProvider).
    void WaitUntilGatewayReady();

    std::shared_ptr<IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<KorvelPopupHandler> popupHandler_;
    Sondel::NetworkProvider provider_ = Sondel::NetworkProvider::ProviderDummy;
    core::CancellationTokenSource cts_;
    core::Task<void> readyWait_;
};

class LoginButtonHandler : public BaseProviderButtonHandler {
public:
    engine::Button* actionButton = nullptr;

    void SetProvider(Sondel::NetworkProvider provider) override;
    void Login() {}
    void Logout() {}
    // Closes every shown framework popup and asks which progress to keep; when the question cannot be
    // asked the device's progress is kept (Local).
    void OnConflict(const std::string& conflictedSondelID, ConflictPopup::Source source);
};

class LinkButtonHandler : public BaseProviderButtonHandler {
public:
    engine::Button* actionButton = nullptr;
    engine::GameObject* linkIndicator = nullptr;
    bool isLinked = false;
    bool isMainProvider = false;

    void SetProvider(Sondel::NetworkProvider provider) override;
    void Link() {}
    void Unlink() {}
    void OnProviderAlreadyLinked();
};

} // namespace framework
