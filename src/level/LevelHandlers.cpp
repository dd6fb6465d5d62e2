/*
 * Gives numbered, daily and test levels what they add to the shared handler: a score that falls
 * with the rows used, a mark in the month's progress, or an enlarged board. Their level hooks run
 * the PellumLevelHandler version before adding their own part. Scores follow currentStep and are
 * worked out again after each guess that CheckAnswer turns down. Steps that must wait run as
 * detached tasks holding the handler's destroy token.
 */
#include "level/LevelHandlers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace level {

std::int32_t ScoreForRows(std::int32_t currentStep, std::int32_t step) {
    if (currentStep < 1) return 200;
    float t = 0.0f;
    // A single allowed row would divide by zero, so t stays 0 and the score is 100.
    if (step != 1) {
        t = static_cast<float>(currentStep - 1) / static_cast<float>(step - 1);
        t = std::clamp(t, 0.0f, 1.0f);
    }
    const float product = 50.0f * t;
    // With 7 rows, row 2 gives t = 1/6 and 100 - 8.33 = 91.67, which floor turns into 91; row 7
    // and later rows give 50.
    const float value = 100.0f - product;
    return static_cast<std::int32_t>(std::floor(value));
}

// A score of 80 at a percentage of 5 gives 0.8 * 5, about 4 gems; fractions are kept.
double PiggyGemForScore(std::int32_t score, float earnPercentageByScore) {
    const float part = static_cast<float>(score) * 0.01f;
    const float gems = part * earnPercentageByScore;
    return static_cast<double>(gems);
}

// Numbered levels

std::int32_t DefaultLevelHandler::CalculateScore() {
    score = ScoreForRows(currentStep, Level()->LevelDetails()->step);
    return score;
}

double DefaultLevelHandler::CalculatePiggyGem(std::int32_t _score) const {
    return PiggyGemForScore(_score, Config().earnPercentageByScore);
}

void DefaultLevelHandler::ShowScore() {
    _scoreLabel = fmt::format("+{}", score);
    if (auto* text = scoreText.Get()) text->setText(_scoreLabel);
}

void DefaultLevelHandler::Init() {
    PellumLevelHandler::Init();
}

void DefaultLevelHandler::LevelStarted() {
    PellumLevelHandler::LevelStarted();
    CalculateScore();
    ShowScore();
}

bool DefaultLevelHandler::CheckAnswer(const std::u16string& guess) {
    // On a right answer the score stays as computed before this guess, which is the value the
    // label promised for it.
    if (PellumLevelHandler::CheckAnswer(guess)) return true;
    CalculateScore();
    ShowScore();
    return false;
}

void DefaultLevelHandler::LevelCompleted(bool isSuccessFull) {
    PellumLevelHandler::LevelCompleted(isSuccessFull);
    // The task is not awaited, so OnLevelComplete can fire before the score and gems are written
    // to the level.
    WaitStarsThenEnd(this, isSuccessFull, GetCancellationTokenOnDestroy()).Forget();
}

core::Task<void> DefaultLevelHandler::WaitStarsThenEnd(DefaultLevelHandler* self, bool isSuccessFull,
                                                       core::CancellationToken token) {
    std::function<bool()> reached = [self] { return self->isStarsReached; };
    co_await core::Tasks::WaitUntil(reached, token);
    self->ShowEndGamePopupAsync(EndGamePopupKind::DefaultSuccess, EndGamePopupKind::DefaultFail,
                                isSuccessFull)
        .Forget();
    self->Level()->SetScore(self->score);
    self->Level()->PiggyGem = self->CalculatePiggyGem(self->score);
}

void DefaultLevelHandler::LevelSkipped() {
    // The flag is never lowered, so this handler asks for at most one reload.
    if (_isLoadingNextLevel) return;
    _isLoadingNextLevel = true;
    PellumLevelHandler::LevelSkipped();
    LoadLevelAsync(_levelService, !Level()->didShowAds(), GetCancellationTokenOnDestroy()).Forget();
}

// The service is taken by value so that the task's own copy keeps it alive across the delay. The
// delay also lets SkipLevel fire OnLevelSkip before the reload begins.
core::Task<void> DefaultLevelHandler::LoadLevelAsync(std::shared_ptr<LevelService> levelService, bool showAds,
                                                     core::CancellationToken token) {
    co_await core::Tasks::Delay(0.25, token);
    // The reload replaces this handler's scene; it runs on without it.
    levelService->ReloadLevelAsync(showAds).Forget();
}

// Daily levels

std::string DailyLevelHandler::saveKey() const {
    return DailySaveId(year, month, day);
}

std::string DailyLevelHandler::TryCountSaveKey() const {
    return fmt::format("{}.{}.{}.{}.{}", DailyLevel::TypeName, year, month, day,
                       _localizationService ? _localizationService->CurrentLocaleCode() : std::string());
}

void DailyLevelHandler::Init() {
    PellumLevelHandler::Init();
    // Without a level the date stays 0/0/0, which SetDailyProgress later turns away.
    if (const auto& daily = Level()) {
        year = daily->Year();
        month = daily->Month();
        day = daily->Day();
    }
    if (!_localizationService) return;
    auto monthName = _localizationService->GetLocalizedString(fmt::format("month-{}", month), "UI");
    // The first three UTF-16 units of the month name and the ordinal day: "March" and "5th" make
    // "Mar 5th".
    _title = monthName.substr(0, 3) + u" " + _localizationService->GetOrdinalNumberLocale(day);
    if (auto* text = titleText.Get()) text->setText(ToUtf8(_title));
}

void DailyLevelHandler::LevelCompleted(bool isSuccessFull) {
    PellumLevelHandler::LevelCompleted(isSuccessFull);
    ShowEndGamePopupAsync(EndGamePopupKind::DailySuccess, EndGamePopupKind::DailyFail, isSuccessFull)
        .Forget();
    if (isSuccessFull) SetDailyProgress();
}

void DailyLevelHandler::SetDailyProgress() {
    // Keeps the shift below in range; day is 0 while no level has been bound.
    if (day < 1 || day > 31) return;
    const auto monthKey = fmt::format("{:04}/{:02}/01", year, month);
    auto mask = _userController->DailyProgress(monthKey);
    // Day 1 is bit 0, so day 5 sets bit 4, adding 16. The OR keeps the month's other days, and
    // finishing the same day again changes nothing.
    mask |= std::int64_t{1} << (day - 1);
    _userController->SetDailyProgress(year, month, mask);
}

// Test levels

std::int32_t TestLevelHandler::CalculateScore() {
    score = ScoreForRows(currentStep, Level()->LevelDetails()->step);
    return score;
}

void TestLevelHandler::ShowScore() {
    if (auto* text = scoreText.Get()) text->setText(fmt::format("+{}", score));
}

void TestLevelHandler::Init() {
    PellumLevelHandler::Init();
    // Details may not exist yet at this point; the label then shows the score's initial 0.
    if (Level() && Level()->LevelDetails()) CalculateScore();
    ShowScore();
}

bool TestLevelHandler::CheckAnswer(const std::u16string& guess) {
    if (PellumLevelHandler::CheckAnswer(guess)) return true;
    CalculateScore();
    ShowScore();
    return false;
}

void TestLevelHandler::LevelCompleted(bool isSuccessFull) {
    PellumLevelHandler::LevelCompleted(isSuccessFull);
    Level()->SetScore(score);
}

void TestLevelHandler::Start() {
    ScaleBoard(engine::ObjectRef<TestLevelHandler>(this), GetCancellationTokenOnDestroy()).Forget();
}

core::Task<void> TestLevelHandler::ScaleBoard(engine::ObjectRef<TestLevelHandler> self,
                                              core::CancellationToken token) {
    co_await core::Tasks::Delay(0.2, token);
    // The handler may be gone after the delay, so it is looked up again through the ObjectRef
    // instead of being held as a raw pointer.
    if (auto* h = self.Get())
        if (h->board) h->board->setLocalScale(engine::Vector3(1.35f, 1.35f, 1.35f));
}

} // namespace level
