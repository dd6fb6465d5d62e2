/*
 * Turns an answered row into an analytics event. The signal handler copies the tiles and starts a
 * coroutine, which waits a frame, has GuessParameters build the event from the tiles and the
 * current level, and sends it. The booster entries exist just when there is a user, and their
 * presence decides whether the user properties are updated too.
 */
#include "level/BoardAnalytics.h"

#include "board/BoardSignals.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "level/LevelPorts.h"
#include "level/LevelService.h"
#include "level/LevelText.h"

namespace board {

using level::TileStatus;

BoardAnalytics::BoardAnalytics(std::shared_ptr<core::SignalBus> signalBus,
                               std::shared_ptr<level::LevelService> levelService,
                               std::shared_ptr<level::ILevelPlayer> userController,
                               std::shared_ptr<framework::IKorvelFrameworkGateway> gateway)
    : signalBus_(std::move(signalBus)), levelService_(std::move(levelService)),
      userController_(std::move(userController)), gateway_(std::move(gateway)) {}

BoardAnalytics::~BoardAnalytics() = default;

void BoardAnalytics::Initialize() {
    // A repeated Initialize must not subscribe again, or one guess would be reported twice.
    if (!answerUpdate_)
        answerUpdate_ = signalBus_->Subscribe<AnswerUpdateSignal>(this, &BoardAnalytics::OnAnswerUpdate);
}

void BoardAnalytics::Dispose() {
    // Clearing the subscription also lets a later Initialize subscribe again.
    answerUpdate_.Reset();
}

void BoardAnalytics::OnAnswerUpdate(const AnswerUpdateSignal& signal) {
    // The level core reuses its list for the next guess: the report keeps its own copy.
    ReportGuess(signal.TileDefinitions, signal.CurrentRow, LifetimeToken()).Forget();
}

core::Json BoardAnalytics::GuessParameters(const std::vector<level::TileDefinition>& definitions,
                                           std::int32_t currentRow) const {
    std::u16string guessed;
    int correct = 0, wrong = 0, wrongPlace = 0;
    for (const auto& d : definitions) {
        guessed.push_back(d.character);
        // A tile with none of these three statuses is left out of the counts, so they may add up
        // to less than the row length.
        if (d.status == TileStatus::Correct) ++correct;
        if (d.status == TileStatus::Wrong) ++wrong;
        if (d.status == TileStatus::WrongPlace) ++wrongPlace;
    }
    // The whole row has to be Correct: with five tiles, four Correct and one WrongPlace give 4
    // against 5, so false.
    const bool isCorrect = correct == static_cast<int>(definitions.size());

    // These defaults are what the event carries without a level service: index 0 and empty strings
    // for the word and round id.
    std::int32_t levelIndex = 0;
    std::string targetWord;
    // A raw pointer is enough here, because this method does not suspend between fetching the
    // handler and its last use.
    const level::IAnyLevelHandler* handler = nullptr;
    if (levelService_) {
        levelIndex = levelService_->CurrentLevelNumber();
        if (const auto& current = levelService_->CurrentLevel)
            if (const auto details = current->LevelDetails()) targetWord = level::ToUtf8(details->targetWord);
        handler = levelService_->CurrentLevelHandler.Get();
    }

    core::Json p = core::Json::object();
    p["level_index"] = levelIndex;
    p["target_word"] = targetWord;
    p["guessed_word"] = level::ToUtf8(guessed);
    p["guess_count"] = currentRow;
    p["correct_letter_count"] = correct;
    p["wrong_letter_count"] = wrong;
    p["wrong_place_letter_count"] = wrongPlace;
    p["is_correct_guess"] = isCorrect;
    p["gameround_id"] = handler ? handler->GameRoundId() : std::string();
    // The keys are left out altogether without a user; with a user but no handler they are present
    // as empty strings. ReportGuess relies on this difference.
    if (userController_ && userController_->HasUser()) {
        p["booster_available"] = handler ? handler->GetBoosterStringForAvailable() : std::string();
        p["booster_used"] = handler ? handler->GetBoosterStringForLevel() : std::string();
    }
    return p;
}

core::Task<void> BoardAnalytics::ReportGuess(std::vector<level::TileDefinition> definitions,
                                             std::int32_t currentRow, core::CancellationToken lifetime) {
    // The tiles are those of the signal, but the level, target word and boosters are read a frame
    // later, after the signal's handling has moved on.
    co_await core::Tasks::NextFrame(lifetime);
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto analytics = gateway ? gateway->Services().Analytics() : nullptr;
    // Leaves before the parameters are built, as nobody would receive them.
    if (!analytics) co_return;
    const auto parameters = GuessParameters(definitions, currentRow);
    analytics->TrackEvent(kEventName, parameters);
    // GuessParameters adds both booster keys together, so testing one is enough for the loop
    // below.
    if (!parameters.contains("booster_available")) co_return;
    for (const char* id : {"booster_available", "booster_used"}) {
        const auto value = parameters[id].get<std::string>();
        analytics->SetUserProperty(id, core::Json(value), false);
        core::Log::Info(std::string("User property is tracked! Id: ") + id + " - Value: " + value);
    }
}

} // namespace board
