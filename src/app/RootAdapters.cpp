/*
 * Small adapters that let foundation and screen code reach the panels, player data, menus, popups
 * and levels through narrow interfaces. They hold no game state of their own: a call is passed on
 * to the wrapped object, and where that object may be missing a neutral answer is given or nothing
 * happens.
 */
#include "app/RootAdapters.h"

#include "cloud/User.h"
#include "core/log/Log.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "level/ILevel.h"
#include "level/LevelService.h"
#include "screens/home/HomeMenu.h"
#include "screens/TutorialPopup.h"
#include "ui/menus/MenuService.h"
#include "ui/panels/LoadingPanel.h"
#include "ui/popups/PopupService.h"

namespace foundation {

LoadingPanelAdapter::LoadingPanelAdapter(ui::LoadingPanel* panel) : panel_(panel) {}

LoadingPanelState LoadingPanelAdapter::State() const {
    // The panel is looked up afresh on each call because the scene may destroy it while the
    // adapter is still bound. A missing panel reads as invisible, so a caller waiting for it to
    // vanish is not left waiting.
    auto* panel = panel_.Get();
    if (!panel) return LoadingPanelState::IsInvisible;
    // The states are carried over by number, so the two enums must list the same states with the
    // same values; a state added to one has to be added to the other.
    return static_cast<LoadingPanelState>(static_cast<int>(panel->UIState()));
}

void LoadingPanelAdapter::Appear() {
    if (auto* panel = panel_.Get()) panel->Appear();
}

void LoadingPanelAdapter::Disappear() {
    if (auto* panel = panel_.Get()) panel->Disappear();
}

bool DataServicePlayerFlags::IsNewUser() const {
    return data_->IsNewUser();
}
void DataServicePlayerFlags::SetIsNewUser(bool value) {
    data_->SetIsNewUser(value);
}
std::int32_t DataServicePlayerFlags::FailStreak() const {
    return data_->FailStreak();
}
void DataServicePlayerFlags::SetFailStreak(std::int32_t value) {
    data_->SetFailStreak(value);
}
std::string DataServicePlayerFlags::LocalUserID() const {
    return data_->LocalUserID();
}
void DataServicePlayerFlags::SetLocalUserID(const std::string& value) {
    data_->SetLocalUserID(value);
}
bool DataServicePlayerFlags::LocalUserIDCreated() const {
    return data_->LocalUserIDCreated();
}
void DataServicePlayerFlags::SetLocalUserIDCreated(bool value) {
    data_->SetLocalUserIDCreated(value);
}

bool GamePlayerAdapter::IsNewUser() const {
    return users_->IsNewUser();
}

void GamePlayerAdapter::SetIsNewUser(bool value) {
    users_->SetIsNewUser(value);
}

// Before a user is loaded the answer is index 0, the same as for a player on the first level, so
// callers cannot tell the two apart here.
std::int32_t GamePlayerAdapter::CurrentLevelIndex() const {
    const auto user = users_->User();
    return user ? user->currentLevelIndex : 0;
}

void GameMenusAdapter::ShowHomeMenu() {
    menus_->Show<screens::HomeMenu>(std::nullopt, std::nullopt, true);
}

void GameMenusAdapter::HideHomeMenu(std::optional<float> duration) {
    menus_->Hide<screens::HomeMenu>(std::nullopt, duration);
}

void GamePopupsAdapter::ShowTutorialPopup() {
    auto shown = popups_->Show<screens::TutorialPopup>(std::nullopt, std::nullopt, "");
    (void)shown;
}

void SettingsPopupAdapter::QuitCurrentLevel() {
    // Quitting outside a level does nothing, since there is no current handler.
    if (auto* handler = levels_->CurrentLevelHandler.Get()) handler->QuitLevel();
}

void SettingsPopupAdapter::ShowTutorialPopup() {
    // Forget lets the popup run on without this call waiting for it to finish.
    popups_->Show<screens::TutorialPopup>().Forget();
}

void SettingsPopupAdapter::ShowEraseDataConfirmationPopup() {
    // The confirmation comes with the account screens.
    core::Log::Warning("Settings: erasing the player's data is not offered yet");
}

bool GameConfigAdapter::IsDirectGameplay() const {
    // Without setup configs the answer is false, so the ordinary start is used.
    return configs_ && configs_->Data()->IsDirectGameplay();
}

std::optional<level::LevelType> GameLevelsAdapter::CurrentLevelType() const {
    const auto& current = levels_->CurrentLevel;
    // Both the level and its base data may be absent, and either case returns nothing rather than
    // a default type.
    if (!current || !current->LevelBase()) return std::nullopt;
    return current->LevelBase()->LevelType;
}

core::Task<void> GameLevelsAdapter::LoadCurrentLevel() {
    // The service's task is handed on unchanged, so the caller awaits the load itself and sees its
    // failure.
    return levels_->LoadCurrentLevel();
}

} // namespace foundation
