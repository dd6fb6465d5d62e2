#pragma once
// The handlers the level scenes carry: numbered, daily and test levels.
#include <cstdint>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/text/Text.h"
#include "level/DailyLevel.h"
#include "level/DefaultLevel.h"
#include "level/PellumLevelHandler.h"
#include "level/TestLevel.h"

namespace level {

// The score of a win with the next row: 200 before any row, then 100 falling evenly to 50 at the
// last allowed row and beyond.
std::int32_t ScoreForRows(std::int32_t currentStep, std::int32_t step);
// Piggy-bank gems of a score, in single precision as the bank counts them.
double PiggyGemForScore(std::int32_t score, float earnPercentageByScore);

class DefaultLevelHandler : public PellumLevelHandler<DefaultLevel> {
public:
    engine::ObjectRef<engine::Text> scoreText;
    std::int32_t score = 0;

    std::int32_t CalculateScore();
    double CalculatePiggyGem(std::int32_t _score) const;
    bool CheckAnswer(const std::u16string& guess) override;
    const std::string& ScoreLabel() const { return _scoreLabel; }

protected:
    void Init() override;
    void LevelStarted() override;
    void LevelCompleted(bool isSuccessFull) override;
    void LevelSkipped() override;

private:
    void ShowScore();
    static core::Task<void> WaitStarsThenEnd(DefaultLevelHandler* self, bool isSuccessFull,
                                             core::CancellationToken token);
    static core::Task<void> LoadLevelAsync(std::shared_ptr<LevelService> levelService, bool showAds,
                                           core::CancellationToken token);

    bool _isLoadingNextLevel = false;
    std::string _scoreLabel;
};

class DailyLevelHandler : public PellumLevelHandler<DailyLevel> {
public:
    engine::ObjectRef<engine::Text> titleText;

    std::string saveKey() const override;
    std::string TryCountSaveKey() const override;
    void SetDailyProgress();
    const std::u16string& Title() const { return _title; }

protected:
    void Init() override;
    void LevelCompleted(bool isSuccessFull) override;

private:
    int year = 0, month = 0, day = 0;
    std::u16string _title;
};

class TestLevelHandler : public PellumLevelHandler<TestLevel> {
public:
    engine::ObjectRef<engine::Text> scoreText;
    engine::Transform* board = nullptr;
    std::int32_t score = 0;

    std::int32_t CalculateScore();
    bool CheckAnswer(const std::u16string& guess) override;

protected:
    void Init() override;
    void Start() override;
    void LevelCompleted(bool isSuccessFull) override;

private:
    static core::Task<void> ScaleBoard(engine::ObjectRef<TestLevelHandler> self,
                                       core::CancellationToken token);
    void ShowScore();
};

} // namespace level
