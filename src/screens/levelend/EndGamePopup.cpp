/*
 * Drives a level-end popup from the moment it appears until the player leaves it. PreAppear spawns
 * the card, links it to the popup and locks the buttons; the card's timeline later calls
 * StartShowButtons, which pops the buttons in and unlocks them. The button handlers pass through
 * one click guard and then start a delayed navigation task. The collaborators are optional and are
 * dropped in OnDestroy, so code that resumes after a wait tests them again or works on a local
 * copy.
 */
#include "screens/levelend/EndGamePopup.h"

#include "cloud/IUserController.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/di/TypeName.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/scenes/SceneService.h"
#include "leagues/LeaguePages.h"
#include "level/LevelService.h"
#include "screens/ScreenSignals.h"
#include "screens/levelend/EndGameSubPopup.h"
#include "ui/audio/SoundComponent.h"
#include "ui/audio/SoundService.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/PopupService.h"

namespace screens {

void EndGamePopup::Construct(core::Optional<core::SignalBus> signalBus,
                             core::Optional<foundation::SceneService> sceneService,
                             core::Optional<ui::PopupService> popupService,
                             core::Optional<level::LevelService> levelService,
                             core::Optional<foundation::DataService> dataService,
                             core::Optional<cloud::IUserController> userController,
                             core::Optional<foundation::StandardSetupConfigs> configs) {
    signalBus_ = signalBus.Ptr();
    sceneService_ = sceneService.Ptr();
    popupService_ = popupService.Ptr();
    levelService_ = levelService.Ptr();
    dataService_ = dataService.Ptr();
    userController_ = userController.Ptr();
    configs_ = configs.Ptr();
}

void EndGamePopup::InjectPopup(core::DiContainer& container) {
    // Held weakly, so the popup does not keep its container alive. PreAppear locks it again to
    // inject the card, which means injection has to come first.
    container_ = container.weak_from_this();
    container.Inject(*this);
}

// A null argument is ignored and leaves the injected service in place.
void EndGamePopup::SetLevelService(std::shared_ptr<level::LevelService> levelService) {
    if (levelService) levelService_ = std::move(levelService);
}

bool EndGamePopup::EndGameFastAnimation() const {
    return configs_ && configs_->Data()->EndGameFastAnimation();
}

bool EndGamePopup::IsAutoLoadNextLevel() const {
    return configs_ && configs_->Data()->IsAutoLoadNextLevel();
}

void EndGamePopup::PreAppear() {
    BasePopup::PreAppear();
    if (subPopupTemplate) {
        // The card takes its collaborators from the popup's container.
        auto& spawned =
            engine::Object::Instantiate(subPopupTemplate, &transform(), foundation::InjectFromHook(container_.lock()));
        spawned.setName("Card");
        // Over the popup's own background, behind its buttons.
        spawned.transform().SetSiblingIndex(background ? 1 : 0);
        // The link comes before Appear, so the card already has its popup and the popup's level
        // service when its own show code runs.
        if (auto* panel = spawned.GetComponent<EndGameSubPopup>()) {
            spawnedSubPopup = panel;
            panel->SetEndGamePopup(this);
            panel->Appear();
        }
    }
    for (auto& button : buttonVisuals)
        if (auto* b = button.Get()) b->setIsInteractable(false);
    if (signalBus_) signalBus_->TryFire(EndGamePopupShowed{});
}

void EndGamePopup::OnDestroy() {
    signalBus_.reset();
    sceneService_.reset();
    popupService_.reset();
    levelService_.reset();
    dataService_.reset();
    userController_.reset();
    configs_.reset();
    BasePopup::OnDestroy();
}

// Runs in three stages: ask the popup rules about the home screen, pop the buttons in, then unlock
// them together. The token is taken up front because the popup can be destroyed during any wait;
// each check after a wait must come before members are touched.
core::Task<void> EndGamePopup::ShowButtons() {
    const auto alive = GetCancellationTokenOnDestroy();
    // A dry run of the popup rules (but the name and sign-in ones) tells whether the home screen has a
    // popup waiting for the player; it shows nothing.
    willReturnToHomeMenu_ = false;
    if (popupService_) {
        // The local copy keeps the service alive across the wait, even if OnDestroy resets the
        // member meanwhile.
        auto popups = popupService_;
        std::vector<std::type_index> types;
        for (const auto& condition : popups->PopupSettings().PopupConditions) {
            if (!condition) continue;
            const auto name = ui::PopupService::ShortTypeName(core::TypeName(typeid(*condition)));
            if (name == "PlayerNameCondition" || name == "UserLoginCondition") continue;
            types.emplace_back(typeid(*condition));
        }
        if (!types.empty()) {
            auto dryRun = popups->PrepareConditionalPopups(types, 1, true);
            // Settle turns a failed rule into a result instead of an exception, so a failure is
            // only logged, the flag stays false and the buttons still appear.
            auto picked = co_await core::Tasks::Settle(std::move(dryRun));
            if (alive.IsCancellationRequested()) co_return;
            if (picked)
                willReturnToHomeMenu_ = picked.Value();
            else
                core::Log::Warning("EndGamePopup: the popup rules failed (" + picked.ErrorText() + ")");
        }
    }
    std::vector<core::Task<void>> pops;
    for (std::size_t i = 0; i < buttonVisuals.size(); ++i) {
        auto* button = buttonVisuals[i].Get();
        if (!button) continue;
        // The next button is withheld only when the config asks for it and the dry run found a
        // waiting popup, which leaves the player the way home.
        const bool hide = configs_ && configs_->Data()->ForceToHomeMenuForPopup() && willReturnToHomeMenu_ &&
                          button == nextLevelButton.Get();
        if (hide) {
            button->gameObject().SetActive(false);
            continue;
        }
        // The delay follows the index in the list, so a missing or hidden button leaves a gap:
        // with three entries and the second hidden, the others start at 0 and 0.30 seconds.
        pops.push_back(ShowButton(*button, static_cast<float>(i) * kButtonStep));
    }
    if (nextLevelButton && levelService_) {
        auto levels = levelService_;
        const bool hard = co_await levels->CheckIsHardLevel();
        if (alive.IsCancellationRequested()) co_return;
        if (auto* label = hardLevelLabel.Get()) label->SetActive(hard);
    }
    // Unlocking waits for the last pop, so no button can be pressed while another is still
    // growing.
    co_await core::Tasks::WhenAll(std::move(pops));
    if (alive.IsCancellationRequested()) co_return;
    for (auto& button : buttonVisuals)
        if (auto* b = button.Get()) b->setIsInteractable(true);
}

// The button is held through an ObjectRef and tested after each wait, since it may be gone by
// then. Fast animation drops the delay but not the pitch that depends on it.
core::Task<void> EndGamePopup::ShowButton(ui::DefaultButton& buttonVisual, float delay) {
    const auto alive = GetCancellationTokenOnDestroy();
    engine::ObjectRef<ui::DefaultButton> visual(&buttonVisual);
    if (!EndGameFastAnimation()) co_await core::Tasks::Delay(delay, alive);
    if (!visual) co_return;
    if (auto sounds = soundService())
        if (auto* pop = sounds->Get("ButtonPop")) {
            // Later buttons sound higher: delays of 0, 0.15 and 0.30 give 1.2, 1.38 and 1.56.
            pop->FadeToPitch((delay + 1.0f) * 1.2f, 0);
            pop->Play();
        }
    auto& t = visual->transform();
    // Overshoots to 1.4 and then settles at 1.25, which is the resting scale, not 1.
    auto grow = engine::DOScale(t, 1.4f, 0.2f).SetEase(engine::Ease::OutQuad).SetId(this);
    co_await grow.ToTask(alive);
    if (!visual) co_return;
    auto settle = engine::DOScale(visual->transform(), 1.25f, 0.2f).SetEase(engine::Ease::InQuad).SetId(this);
    co_await settle.ToTask(alive);
}

// All handlers share this one flag. After a tap on home, the next, reload and statistics buttons
// are refused for 5 seconds; a tap on statistics blocks the others for only 0.25.
bool EndGamePopup::TakeGuard(float seconds) {
    if (_isClicked) return false;
    _isClicked = true;
    guardTask_ = WaitUntilAsync(seconds, [this] { _isClicked = false; });
    return true;
}

// False only when the current level has already shown an ad, which the card records after its
// interstitial. With no service or no level the answer is true.
bool EndGamePopup::ShowsAds() const {
    return !(levelService_ && levelService_->CurrentLevel && levelService_->CurrentLevel->didShowAds());
}

void EndGamePopup::OnHomeButtonClicked() {
    if (!TakeGuard(kGuardSeconds)) return;
    navigationTask_ = ReturnHomeAsync();
}

core::Task<void> EndGamePopup::ReturnHomeAsync() {
    co_await core::Tasks::Delay(kNavigationDelay, GetCancellationTokenOnDestroy());
    // The load is not awaited, so the popup starts closing at once; it closes even when there is
    // no scene service.
    if (sceneService_) sceneService_->LoadGameScene(ShowsAds()).Forget();
    Disappear();
}

void EndGamePopup::OnInstantPlayButtonClicked() {
    if (!TakeGuard(kGuardSeconds)) return;
    navigationTask_ = LoadLevelAsync();
}

// Shares its body with the instant play handler but is a separate virtual, so an override of one
// does not change the other.
void EndGamePopup::ReloadLevel() {
    if (!TakeGuard(kGuardSeconds)) return;
    navigationTask_ = LoadLevelAsync();
}

core::Task<void> EndGamePopup::LoadLevelAsync() {
    co_await core::Tasks::Delay(kNavigationDelay, GetCancellationTokenOnDestroy());
    if (levelService_) levelService_->ReloadLevelAsync(ShowsAds()).Forget();
    Disappear();
}

void EndGamePopup::OnStatsButtonClicked() {
    if (!TakeGuard(kStatsGuardSeconds)) return;
    statsTask_ = OpenStatisticsAsync();
}

core::Task<void> EndGamePopup::OpenStatisticsAsync() {
    if (!popupService_) co_return;
    auto popups = popupService_;
    auto* account = co_await popups->Create<leagues::AccountPopup>();
    if (!account) co_return;
    // The details state is set before Appear, so the account popup opens with it already applied.
    account->SetAccountDetailsState(false);
    account->Appear();
}

} // namespace screens
