/*
 * Runs the account page's two buttons, each of which switches between a reward look with a gem
 * amount and a plain look. Injection hands each button its services, any of which may be missing,
 * and Start then picks the look from the user's state; signals refresh it later. A click on save
 * progress opens the login popup, while a click on share opens the share handler, announces the
 * share and, for a first share, records it and pays the gems. The page builder at the end creates
 * both buttons and connects their parts.
 */
#include "social/AccountButtons.h"

#include <fmt/format.h>

#include "cloud/CloudSignals.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "social/LoginPopup.h"
#include "social/NativeShareHandler.h"
#include "social/SocialSignals.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"
#include "ui/popups/PopupService.h"

namespace social {
namespace {

// Without loaded configs both rewards fall back to 50 gems, so the button still has an amount to
// show and the share button one to pay.
int ConfigAmount(const std::shared_ptr<foundation::StandardSetupConfigs>& configs, bool share) {
    if (!configs || !configs->Data()) return 50;
    return share ? configs->Data()->FreeGemOnShare() : configs->Data()->FreeGemOnAccount();
}

} // namespace

// ---- save progress

void SaveProgressButtonHandler::Construct(core::Optional<cloud::IUserController> userController,
                                          core::Optional<ui::PopupService> popupService,
                                          core::Optional<core::SignalBus> signalBus,
                                          core::Optional<foundation::StandardSetupConfigs> configs) {
    userController_ = userController;
    popupService_ = popupService;
    signalBus_ = signalBus;
    configs_ = configs;
}

void SaveProgressButtonHandler::InjectFrom(core::DiContainer& container) {
    // A second injection would subscribe or set up the base button again, so only the first one
    // counts.
    if (injected_) return;
    injected_ = true;
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

void SaveProgressButtonHandler::Start() {
    // No user controller or no user counts as not connected, so the reward look is shown.
    auto user = userController_ ? userController_->User() : nullptr;
    const bool connected = user && user->LoggedInWithProvider();
    SetContentStatus(!connected);
    if (signalBus_ && signalBus_->IsDeclared<cloud::LoggedInSignal>()) {
        // The callback holds a reference that turns empty when the button is destroyed, not a bare
        // this, and the subscription itself is dropped at that point.
        engine::ObjectRef<SaveProgressButtonHandler> self(this);
        KeepUntilDestroyed(signalBus_->Subscribe<cloud::LoggedInSignal>([self](const cloud::LoggedInSignal&) {
            if (self) self->OnLoggedIn();
        }));
    }
    // The amount is needed only in the reward look. A later login can only switch to the plain
    // look, so it never has to be filled in afterwards.
    if (!connected && gemAmountTMP) gemAmountTMP->setText(fmt::format("+{}", ConfigAmount(configs_, false)));
}

// True shows the reward here; in the share button's method of the same name, true hides it.
void SaveProgressButtonHandler::SetContentStatus(bool active) {
    if (rewardContent) rewardContent->SetActive(active);
    if (defaultContent) defaultContent->SetActive(!active);
}

void SaveProgressButtonHandler::OnPointerClick(engine::input::PointerEventData& eventData) {
    // Further clicks are ignored for half a second, so a quick double click opens one popup.
    if (isClicked_) return;
    isClicked_ = true;
    BaseButton::OnPointerClick(eventData);
    if (popupService_) popupService_->Show<LoginPopup>().Forget();
    engine::ObjectRef<SaveProgressButtonHandler> self(this);
    // The button is passed as a parameter, not captured: a coroutine keeps its parameters, while
    // captures live in the lambda object, which is gone once this method returns and the delay is
    // still running.
    auto release = [](engine::ObjectRef<SaveProgressButtonHandler> button) -> core::Task<void> {
        co_await core::Tasks::Delay(ClickGuardSeconds);
        if (button) button->isClicked_ = false;
    };
    release(self).Forget();
}

// ---- share

void ShareStatsButtonHandler::Construct(core::Optional<cloud::IUserController> userController,
                                        core::Optional<ui::FeedbackService> feedbackService,
                                        core::Optional<foundation::StandardSetupConfigs> configs) {
    userController_ = userController;
    feedbackService_ = feedbackService;
    configs_ = configs;
}

void ShareStatsButtonHandler::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    BaseButton::InjectFrom(container);
    container.Inject(*this);
    // May be null when the scene has no gem currency; the reward step then logs a warning instead
    // of adding gems.
    gems_ = container.TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID);
    if (auto bus = container.TryResolve<core::SignalBus>(); bus && bus->IsDeclared<ShareCompletedSignal>()) {
        engine::ObjectRef<ShareStatsButtonHandler> self(this);
        KeepUntilDestroyed(bus->Subscribe<ShareCompletedSignal>([self](const ShareCompletedSignal&) {
            if (self) self->OnShareComplete();
        }));
        // Set only when the signal is declared, so a bus found here at click time can be fired on.
        // The weak reference does not keep the bus alive.
        bus_ = bus;
    }
}

void ShareStatsButtonHandler::Start() {
    OnShareComplete();
    if (gemAmountTMP) gemAmountTMP->setText(fmt::format("+{}", ConfigAmount(configs_, true)));
}

void ShareStatsButtonHandler::SetContentStatus(bool done) {
    if (rewardContent) rewardContent->SetActive(!done);
    if (defaultContent) defaultContent->SetActive(done);
}

// Reads the user's own record instead of trusting the signal: a share that has not been recorded
// yet leaves the reward look in place.
void ShareStatsButtonHandler::OnShareComplete() {
    auto user = userController_ ? userController_->User() : nullptr;
    SetContentStatus(user && user->FirstShareCompleted());
}

void ShareStatsButtonHandler::OnPointerClick(engine::input::PointerEventData& eventData) {
    // Offline, the click ends with a toast: nothing is shared, no signal is fired and no reward is
    // started.
    if (!foundation::ApplicationService::HasInternetReachability()) {
        if (feedbackService_)
            if (auto* toast = feedbackService_->Create<ui::ToastFeedback>(true)) toast->SetText("connect-to-internet").Appear();
        return;
    }
    BaseButton::OnPointerClick(eventData);
    if (auto* share = nativeShareHandler.Get()) share->Share();
    // This refresh can come before the share is recorded, so the reward task refreshes the look
    // once more when it ends. Without a bus the refresh is called directly.
    if (auto bus = bus_.lock()) bus->Fire(ShareCompletedSignal{});
    else OnShareComplete();
    reward_ = GrantFirstShareReward();
}

// Pays at most when the user has no first share on record. The controller, the currency and the
// amount are copied to locals before the wait, because the button may be destroyed meanwhile; the
// reward is still paid then, and only the final refresh is skipped.
core::Task<void> ShareStatsButtonHandler::GrantFirstShareReward() {
    auto users = userController_;
    auto user = users ? users->User() : nullptr;
    if (!user || user->FirstShareCompleted()) co_return;
    engine::ObjectRef<ShareStatsButtonHandler> self(this);
    auto gems = gems_;
    const int amount = ConfigAmount(configs_, true);
    auto recorded = users->OnShare();
    // Recording comes before paying: if it throws, the gems are not added.
    co_await recorded;
    if (gems)
        gems->AddCurrency(amount, false, false, RewardPlacement);
    else
        core::Log::Warning(fmt::format("Share: {} gems not added: no gem currency in this scene", amount));
    core::Log::Info(fmt::format("Share: the first-share reward of {} gems is paid", amount));
    if (self) self->OnShareComplete();
}

// ---- the account page's buttons

namespace {

using engine::Color;

// A button with two looks: the reward (a gem amount) and the plain caption. The pair sits between
// the statistics' chart and the home screen's tab bar.
template <typename T>
T& TwoLookButton(engine::Transform& page, const std::string& name, const std::string& caption,
                 engine::Vector2 position, Color color) {
    // The button's own caption stays empty because each look brings its own label. The labels do
    // not take pointer hits, so a click on the text reaches the button.
    auto& button = engine::MakeTextButton(name, page, "", position, {440, 100}, color, 40);
    auto& handler = button.gameObject().AddComponent<T>();
    handler.description = name;
    auto& reward = engine::MakeUiElement("RewardContent", button.transform(), {0, 0}, {440, 110});
    engine::MakeLabel("Caption", reward, caption, {-50, 0}, {320, 90}, 40, Color::white()).setRaycastTarget(false);
    auto& amount = engine::MakeLabel("GemAmount", reward, "", {150, 0}, {130, 90}, 40, Color::FromBytes(0xFF, 0xE0, 0x6A));
    amount.setRaycastTarget(false);
    auto& plain = engine::MakeUiElement("DefaultContent", button.transform(), {0, 0}, {440, 110});
    engine::MakeLabel("Caption", plain, caption, {0, 0}, {420, 90}, 40, Color::white()).setRaycastTarget(false);
    // Both looks exist from here on; the handler's Start hides one of them.
    handler.gemAmountTMP = &amount;
    handler.rewardContent = &reward.gameObject();
    handler.defaultContent = &plain.gameObject();
    return handler;
}

} // namespace

// The centres are 520 apart and each button is 440 wide, which leaves a gap of 80 between them.
void AddAccountPageButtons(engine::Transform& page) {
    TwoLookButton<SaveProgressButtonHandler>(page, "SaveProgressButton", "Save progress", {-260, -725},
                                             Color::FromBytes(0x25, 0x63, 0xC9));
    auto& share = TwoLookButton<ShareStatsButtonHandler>(page, "ShareButton", "Share", {260, -725},
                                                         Color::FromBytes(0x6A, 0xAA, 0x64));
    // The share handler sits on the button's own object, so the two live and go together.
    share.nativeShareHandler = &share.gameObject().AddComponent<NativeShareHandler>();
}

} // namespace social
