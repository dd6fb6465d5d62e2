#pragma once
// The level every level class builds on: one field per ILevel property, and the scene steps of a
// load and an unload.
#include <memory>

#include "core/di/Inject.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/ObjectRef.h"
#include "level/ILevel.h"
#include "level/ILevelHandler.h"
#include "level/LevelPorts.h"
#include "level/LevelSaveService.h"

namespace level {

class BaseLevel : public ILevel {
public:
    explicit BaseLevel(std::shared_ptr<level::LevelBase> levelBase);

    void Construct(std::shared_ptr<ILevelScenes> sceneService, std::shared_ptr<ILevelWords> wordService,
                   std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<ILevelPlayer> userController,
                   std::shared_ptr<LevelSaveService> levelSaveService, core::Optional<ILevelConfig> config);

    const std::shared_ptr<level::LevelBase>& LevelBase() const override { return levelBase_; }
    void SetLevelBase(std::shared_ptr<level::LevelBase> levelBase) override {
        levelBase_ = std::move(levelBase);
    }
    const std::shared_ptr<level::LevelDetails>& LevelDetails() const override { return levelDetails_; }
    void SetLevelDetails(std::shared_ptr<level::LevelDetails> details) override {
        levelDetails_ = std::move(details);
    }
    ILevelHandler<ILevel>* LevelHandler() const override { return levelHandler_.Get(); }
    void SetLevelHandler(ILevelHandler<ILevel>* handler) override { levelHandler_ = handler; }

    void Init(ILevelHandler<ILevel>* levelHandler) override;
    core::Task<bool> LoadLevel(bool hardLevel, LoadProgress progress) override;
    core::Task<bool> UnloadLevel() override;

    std::int32_t Score() const override { return score_; }
    void SetScore(std::int32_t score) override { score_ = score; }
    void SetAssistedTargetWord(const std::u16string& firstWord) override;
    void SetAssistedTargetWordForHint(std::int32_t length) override;
    bool IsCompleted() const override { return isCompleted_; }
    bool didShowAds() const override { return didShowAds_; }
    void SetDidShowAds(bool value) override { didShowAds_ = value; }

protected:
    // Loads the level scene of this level's type at order index 2, waits a frame and answers whether a
    // handler has registered meanwhile.
    core::Task<bool> LoadSceneSteps();
    // Sets fresh details from this level's step and letter count (a hard level's target is left empty
    // for the escaping word) and runs the scene steps.
    core::Task<bool> LoadWithDetails(bool hardLevel, float assistedPercent);
    LevelConfigValues Config() const;

    std::shared_ptr<ILevelScenes> sceneService_;
    std::shared_ptr<ILevelWords> wordService_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<ILevelPlayer> userController_;
    std::shared_ptr<LevelSaveService> levelSaveService_;
    std::shared_ptr<ILevelConfig> config_;

private:
    std::shared_ptr<level::LevelBase> levelBase_;
    std::shared_ptr<level::LevelDetails> levelDetails_;
    engine::ObjectRef<ILevelHandler<ILevel>> levelHandler_;
    std::int32_t score_ = 0;
    bool isCompleted_ = false;
    bool didShowAds_ = false;
};

} // namespace level
