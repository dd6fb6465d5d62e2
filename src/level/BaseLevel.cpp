/*
 * Prepares a play and drives its scene changes. A load fills fresh level details, opens the level
 * scene, waits a frame and succeeds if a handler is then known; the scene's handler gets here
 * through Init or SetLevelHandler. Construct has to run before a load, because the load uses the
 * scene and word services unchecked.
 */
#include "level/BaseLevel.h"

#include "core/tasks/Waits.h"

namespace level {

BaseLevel::BaseLevel(std::shared_ptr<level::LevelBase> levelBase) : levelBase_(std::move(levelBase)) {}

void BaseLevel::Construct(std::shared_ptr<ILevelScenes> sceneService,
                          std::shared_ptr<ILevelWords> wordService,
                          std::shared_ptr<core::SignalBus> signalBus,
                          std::shared_ptr<ILevelPlayer> userController,
                          std::shared_ptr<LevelSaveService> levelSaveService,
                          core::Optional<ILevelConfig> config) {
    sceneService_ = std::move(sceneService);
    wordService_ = std::move(wordService);
    signalBus_ = std::move(signalBus);
    userController_ = std::move(userController);
    levelSaveService_ = std::move(levelSaveService);
    config_ = std::move(config);
}

LevelConfigValues BaseLevel::Config() const {
    // Without a configuration the default values apply, so callers need no null check.
    return config_ ? config_->Values() : LevelConfigValues{};
}

void BaseLevel::Init(ILevelHandler<ILevel>* levelHandler) {
    levelHandler_ = levelHandler;
}

core::Task<bool> BaseLevel::LoadLevel(bool, LoadProgress) {
    // This base version loads as a normal level whatever flag is passed; an assisted entry gets 80
    // percent, others 0.
    auto loaded = co_await LoadWithDetails(false, levelBase_->IsAssisted ? 80.0f : 0.0f);
    co_return loaded;
}

core::Task<bool> BaseLevel::LoadWithDetails(bool hardLevel, float assistedPercent) {
    auto details = std::make_shared<level::LevelDetails>();
    details->step = levelBase_->MaxStep;
    details->letterCount = levelBase_->LetterCount;
    details->isHardLevel = hardLevel;
    if (!hardLevel)
        details->targetWord = wordService_->GetTargetWord(levelBase_->LetterCount, assistedPercent);
    // The details are in place before the scene loads, so code starting in that scene can read
    // them.
    SetLevelDetails(details);
    auto loaded = co_await LoadSceneSteps();
    co_return loaded;
}

core::Task<bool> BaseLevel::LoadSceneSteps() {
    co_await sceneService_->LoadScene(levelBase_->LevelType, 2, false);
    // The extra frame gives the new scene's handler time to register before it is tested below.
    co_await core::Tasks::NextFrame();
    co_return static_cast<bool>(levelHandler_);
}

core::Task<bool> BaseLevel::UnloadLevel() {
    // With no live handler there is no level scene to leave, so the unload succeeds at once.
    if (levelHandler_) {
        co_await sceneService_->LoadScene(std::string(), 1, false);
        co_await core::Tasks::NextFrame();
    }
    co_return true;
}

void BaseLevel::SetAssistedTargetWord(const std::u16string& firstWord) {
    if (levelDetails_) levelDetails_->targetWord = wordService_->GetAssistedTargetWord(firstWord);
}

void BaseLevel::SetAssistedTargetWordForHint(std::int32_t length) {
    // Asks for a word without assistance; letterCount in the details stays as it was.
    if (levelDetails_) levelDetails_->targetWord = wordService_->GetTargetWord(length, 0.0f);
}

} // namespace level
