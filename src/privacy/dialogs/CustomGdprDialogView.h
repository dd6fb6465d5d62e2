#pragma once
// The game's consent dialog for personalised ads: accept, options and privacy-notice buttons. Coming
// back to the app (from the options page, say) is reported too. Invisible and not interactable until
// shown; destroyed when hidden.
#include <functional>

#include "engine/scene/Component.h"
#include "privacy/dialogs/IView.h"

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

namespace framework::privacy {

class CustomGdprDialogView : public engine::Component, public IGdprDialogView {
public:
    // Set by the template.
    engine::Button* buttonAccept = nullptr;
    engine::Button* buttonOptions = nullptr;
    engine::Button* buttonPrivacyNotice = nullptr;

    std::function<void()>& ButtonAcceptClicked() override { return accept_; }
    std::function<void()>& ButtonOptionsClicked() override { return options_; }
    std::function<void()>& ButtonPrivacyNoticeClicked() override { return privacyNotice_; }
    std::function<void()>& ApplicationGainedFocus() override { return focus_; }
    core::Task<void> ShowAsync() override;
    core::Task<void> HideAsync() override;

protected:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    std::function<void()> accept_;
    std::function<void()> options_;
    std::function<void()> privacyNotice_;
    std::function<void()> focus_;
    engine::CanvasGroup* group_ = nullptr;
};

} // namespace framework::privacy
