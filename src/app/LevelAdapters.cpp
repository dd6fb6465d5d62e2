/*
 * Carries the level core's calls over to the game's services and turns their data into the level's
 * own types: UTF-8 text becomes UTF-16, config getters become one plain struct, cloud entries
 * become LevelBase objects. Most methods forward straight to a shared service and keep nothing
 * themselves; CloudLevelSet is the one with state, fed by a subscription that ends with the
 * object. Where the user, the config data or an optional service is missing, reads from it fall
 * back to zero or defaults and analytics calls do nothing.
 */
#include "app/LevelAdapters.h"

#include "ads/IAdProvider.h"
#include "analytics/GameAnalyticsService.h"
#include "analytics/IAnalyticsProvider.h"
#include "analytics/ProgressionEvent.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "cloud/content/ILevelController.h"
#include "economy/chests/ChestService.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/game/GameService.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/scenes/SceneService.h"
#include "level/LevelText.h"

namespace level {

SceneServiceLevelScenes::SceneServiceLevelScenes(std::shared_ptr<foundation::SceneService> sceneService)
    : sceneService_(std::move(sceneService)) {}

core::Task<void> SceneServiceLevelScenes::LoadScene(LevelType type, int sceneOrderIndex,
                                                    bool showLoadingPanel) {
    // The coroutine frame keeps its own reference to the service, so the load can finish even if
    // this adapter is destroyed while the task is suspended.
    auto service = sceneService_;
    co_await service->LoadScene(type, sceneOrderIndex, showLoadingPanel);
}

core::Task<void> SceneServiceLevelScenes::LoadScene(const std::string& sceneName, int sceneOrderIndex,
                                                    bool showLoadingPanel) {
    auto service = sceneService_;
    // A reference parameter is stored in the frame only as a reference, so the text is copied
    // before the wait; a caller's temporary string may be gone by the time the load resumes.
    std::string name = sceneName;
    co_await service->LoadScene(name, sceneOrderIndex, showLoadingPanel);
}

void SceneServiceLevelScenes::SetIsSceneActivated(bool value) {
    sceneService_->SetIsSceneActivated(value);
}

GameServiceLevelGame::GameServiceLevelGame(std::shared_ptr<foundation::GameService> gameService)
    : gameService_(std::move(gameService)) {}

void GameServiceLevelGame::StartGame() {
    gameService_->StartGame();
}
void GameServiceLevelGame::SetState(foundation::GameState state) {
    gameService_->SetCurrentGameState(state);
}

UserLevelPlayer::UserLevelPlayer(std::shared_ptr<cloud::IUserController> userController,
                                 std::shared_ptr<foundation::DataService> dataService)
    : userController_(std::move(userController)), dataService_(std::move(dataService)) {}

bool UserLevelPlayer::HasUser() const {
    return userController_->User() != nullptr;
}
// Without a user this gives 0, which is also the index of the first level, so callers that must
// tell the two apart ask HasUser.
std::int32_t UserLevelPlayer::CurrentLevelIndex() const {
    auto user = userController_->User();
    return user ? user->currentLevelIndex : 0;
}
std::int32_t UserLevelPlayer::FailStreak() const {
    auto user = userController_->User();
    return user ? user->failStreak : 0;
}
std::int32_t UserLevelPlayer::CurrentWinStreak() const {
    auto user = userController_->User();
    return user ? user->currentWinStreak : 0;
}
// Asks the controller itself rather than the user record, so unlike FailStreak it has no fallback
// to 0 here when there is no user.
std::int32_t UserLevelPlayer::StoredFailStreak() const {
    return userController_->FailStreak();
}
BoosterBalances UserLevelPlayer::Boosters() const {
    auto user = userController_->User();
    if (!user) return {};
    // Filled by position: hint, arrow, hammer, target, skip. Reordering the fields of
    // BoosterBalances without this list could swap balances with no compile error.
    return {user->HintCurrency->Currency(), user->ArrowCurrency->Currency(), user->HammerCurrency->Currency(),
            user->TargetCurrency->Currency(), user->SkipCurrency->Currency()};
}
std::int64_t UserLevelPlayer::DailyProgress(const std::string& monthKey) const {
    auto user = userController_->User();
    if (!user) return 0;
    // Uses find instead of operator[] so that asking about a month with no entry adds nothing to
    // the user's map; such a month reads as 0.
    auto it = user->dailyProgress.find(monthKey);
    return it == user->dailyProgress.end() ? 0 : it->second;
}
void UserLevelPlayer::OnDefaultLevelSuccess(std::int32_t guessStep) {
    // The task is not awaited, so neither its result nor the moment it ends reaches the caller.
    userController_->OnDefaultLevelSuccess(guessStep).Forget();
}
void UserLevelPlayer::OnDefaultLevelFail() {
    userController_->OnDefaultLevelFail().Forget();
}
void UserLevelPlayer::SetDailyProgress(int year, int month, std::int64_t progress) {
    userController_->SetDailyProgress(year, month, progress).Forget();
}
std::int32_t UserLevelPlayer::HardLevelIndex() const {
    return dataService_->HardLevelIndex();
}
void UserLevelPlayer::SetHardLevelIndex(std::int32_t value) {
    dataService_->SetHardLevelIndex(value);
}
void UserLevelPlayer::SetLastLosedLevel(std::int32_t value) {
    dataService_->SetLastLosedLevel(value);
}
std::int32_t UserLevelPlayer::AddLevelStartPopupTryAppearCounter() {
    // The new count is stored before it is returned, so a stored 2 becomes 3 and the caller gets
    // 3.
    const auto next = dataService_->LevelStartPopupTryAppearCounter() + 1;
    dataService_->SetLevelStartPopupTryAppearCounter(next);
    return next;
}

LocalizationLevelLocale::LocalizationLevelLocale(
    std::shared_ptr<foundation::LocalizationService> localization)
    : localization_(std::move(localization)) {}

std::string LocalizationLevelLocale::CurrentLocaleCode() const {
    return localization_->CurrentLocaleCode();
}
std::vector<std::string> LocalizationLevelLocale::AvailableLocaleCodes() const {
    return localization_->GetAvailableLocaleCodes();
}
std::u16string LocalizationLevelLocale::GetLocalizedString(const std::string& key,
                                                           const std::string& table) const {
    return FromUtf8(localization_->GetLocalizedString(key, table));
}
std::u16string LocalizationLevelLocale::GetOrdinalNumberLocale(int number) const {
    return FromUtf8(localization_->GetOrdinalNumberLocale(number));
}

StandardSetupLevelConfig::StandardSetupLevelConfig(std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : configs_(std::move(configs)) {}

LevelConfigValues StandardSetupLevelConfig::Values() const {
    LevelConfigValues v;
    // Both the config service and its data may be null; then v goes back with the defaults of
    // LevelConfigValues. The data is asked for on each call, so no values are cached here.
    auto data = configs_ ? configs_->Data() : nullptr;
    if (!data) return v;
    v.maxFailStreakForAssisted = data->MaxFailStreakForAssisted();
    v.assistedAmountPerFail = data->AssistedAmountPerFail();
    v.showPopupAtLevelStart = data->ShowPopupAtLevelStart();
    v.levelsBeforeLevelStartPopupUnlock = data->LevelsBeforeLevelStartPopupUnlock();
    v.levelsBeforeLevelStartPopupAppearPerSession = data->LevelsBeforeLevelStartPopupAppearPerSession();
    v.hasAdOnRetryButton = data->HasAdOnRetryButton();
    v.earnPercentageByScore = data->PiggyBankSettings().earnPercentageByScore;
    const auto hard = data->HardLevelSettings();
    v.hardLevelMinWinStreak = hard.hardLevelMinWinStreak;
    v.hardLevelInterval = hard.hardLevelInterval;
    v.hardLevelUnlock = hard.hardLevelUnlock;
    return v;
}

ChestServiceLevelChests::ChestServiceLevelChests(std::shared_ptr<economy::ChestService> chests)
    : chests_(std::move(chests)) {}

void ChestServiceLevelChests::AddLevelChestProgress(int amount) {
    chests_->AddCurrency<economy::LevelChestData>(amount);
}

FrameworkLevelAnalytics::FrameworkLevelAnalytics(
    std::shared_ptr<framework::analytics::IAnalyticsProvider> analytics,
    std::shared_ptr<framework::ads::IAdProvider> ads,
    std::shared_ptr<analytics::AnalyticsService> gameAnalytics)
    : analytics_(std::move(analytics)), ads_(std::move(ads)), gameAnalytics_(std::move(gameAnalytics)) {}

void FrameworkLevelAnalytics::OnGameStarted(const framework::analytics::GameEvent& gameEvent) {
    // The provider is handed a shared pointer while the caller only lends a reference, so the
    // event is copied into an object that can outlive this call.
    if (analytics_) analytics_->OnGameStarted(std::make_shared<framework::analytics::GameEvent>(gameEvent));
}
void FrameworkLevelAnalytics::OnGamePlayed(const framework::analytics::GameEvent& gameEvent) {
    if (analytics_) analytics_->OnGamePlayed(std::make_shared<framework::analytics::GameEvent>(gameEvent));
}
void FrameworkLevelAnalytics::SetUserProperty(const std::string& property, const std::string& value) {
    if (analytics_) analytics_->SetUserProperty(property, core::Json(value), false);
}
void FrameworkLevelAnalytics::OnLevelCompleted() {
    if (gameAnalytics_) gameAnalytics_->OnLevelCompleted();
}
core::Task<bool> FrameworkLevelAnalytics::ShowInterstitial(const std::string& placement) {
    if (!ads_) co_return false;
    auto ads = ads_;
    std::string where = placement;
    core::Json extras; // none
    auto shown = co_await ads->ShowInterstitial(where, extras);
    co_return shown;
}

CloudLevelSet::CloudLevelSet(std::shared_ptr<cloud::ILevelController> controller)
    : controller_(std::move(controller)), level_(std::make_shared<LevelData>()) {
    // level_ already holds an empty LevelData here, so readers find a non-null set before the
    // first one arrives, and a set delivered during Subscribe has a place to go. The callback
    // keeps a bare this, which ties the subscription to the object's lifetime.
    subscription_ = controller_->Level().Subscribe([this](const std::shared_ptr<cloud::LevelSet>& set) {
        level_.SetValue(set ? FromCloud(*set) : std::make_shared<LevelData>());
    });
}

CloudLevelSet::~CloudLevelSet() {
    // Ends the callback before the members it writes to are destroyed.
    if (subscription_) subscription_->Dispose();
}

std::shared_ptr<LevelData> CloudLevelSet::FromCloud(const cloud::LevelSet& set) {
    auto data = std::make_shared<LevelData>();
    for (const auto& entry : set.Levels) {
        // Each entry becomes a new object with an empty JSON body, so later changes to its fields
        // do not touch the cloud's entry.
        auto level = std::make_shared<LevelBase>(entry.Id, core::Json::object());
        level->Order = entry.Order;
        level->LetterCount = entry.LetterCount;
        level->IsAssisted = entry.IsAssisted;
        level->AssistedPercent = entry.AssistedPercent;
        level->MaxStep = entry.MaxStep;
        // The cast goes by number alone, so the cloud's values must match the numbering of
        // LevelType; renumbering one side would change the kind of existing levels.
        level->LevelType = static_cast<LevelType>(entry.LevelType);
        data->Levels.push_back(std::move(level));
    }
    return data;
}

} // namespace level
