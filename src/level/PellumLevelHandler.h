/*
 * Ties guesses, the saved game and the level's ending together around one record, rowHistory.
 * LevelStarted restores or creates that record before a guess can be scored. An accepted guess
 * goes from OnGuessSubmitted through CheckAnswer to CommitCheckedAnswer, which adds the row and
 * requests a save, and may then start CompleteLevelAsync. Three flags steer the ending:
 * _rowsClosed stops further guesses, _awaitingSecondChance admits one answer to the offer, and
 * secondChanceShowed makes the next loss final.
 */
#pragma once
// Plays one level of class T in the level scene: resumes or begins its game, scores every submitted
// guess, ends it with a win, a loss (after one offered second chance) or a skip, and keeps the saved
// game in step. A guess flows one way: the input recorder sends it (GuessSubmittedSignal), the handler
// scores it with the word core's pure functions, records it and sends one AnswerUpdateSignal that the
// board, keyboard and target-word row render. The board and its parts come by injection.
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardPorts.h"
#include "board/BoardSignals.h"
#include "board/IBoardHandler.h"
#include "core/tasks/Waits.h"
#include "engine/render/Camera.h"
#include "level/GameLevelSaveData.h"
#include "level/LevelHandlerBase.h"
#include "level/LevelSaveService.h"
#include "level/words/GuessScore.h"

namespace level {

template <typename T> class PellumLevelHandler : public LevelHandlerBase<T> {
    using Base = LevelHandlerBase<T>;

public:
    static constexpr double kSecondChanceDelaySeconds = 0.4;
    static constexpr double kAfterSuccessSeconds = 0.2;

    // Popups, the star chest sub-board and the config are optional and may be null, so their uses
    // below test for that or go through Config(). The other services are used mostly without a
    // test and have to be bound.
    void Construct(std::shared_ptr<ILevelGame> gameService, std::shared_ptr<LevelService> levelService,
                   std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<ILevelPlayer> userController,
                   std::shared_ptr<ILevelLocale> localizationService,
                   std::shared_ptr<ILevelAnalytics> analytics, core::Optional<ILevelPopups> popupService,
                   std::shared_ptr<board::IBoardHandler> boardHandler,
                   std::shared_ptr<board::IInputRecorder> inputRecorder,
                   std::shared_ptr<board::IKeyboardHandler> keyboardHandler,
                   std::shared_ptr<board::ITargetWordDemonstrator> targetWordDemonstrator,
                   std::shared_ptr<ILevelWords> wordService,
                   std::shared_ptr<LevelSaveService> levelSaveService,
                   core::Optional<IStarChestSubBoard> starChestSubBoardHandler,
                   core::Optional<ILevelConfig> config) {
        this->ConstructBase(std::move(gameService), std::move(levelService), std::move(signalBus),
                            userController, std::move(localizationService), std::move(analytics));
        _popupService = std::move(popupService);
        _boardHandler = std::move(boardHandler);
        _inputRecorder = std::move(inputRecorder);
        _keyboardHandler = std::move(keyboardHandler);
        _targetWordDemonstrator = std::move(targetWordDemonstrator);
        _wordService = std::move(wordService);
        _levelSaveService = std::move(levelSaveService);
        _starChestSubBoardHandler = std::move(starChestSubBoardHandler);
        _config = std::move(config);
    }

    // Set in the scene; switched off while the level is played.
    engine::ObjectRef<engine::Camera> rtCamera;

    // The default id names the level class and not the single level, so levels of one class share
    // one saved game per locale.
    virtual std::string saveKey() const { return T::FullTypeName; }

    bool HasSavedGameData() const override {
        return _levelSaveService && _levelSaveService->HasSavedGameData(saveKey());
    }

    const std::u16string& TargetWord() const { return this->Level()->LevelDetails()->targetWord; }
    std::int32_t LetterCount() const { return this->Level()->LevelDetails()->letterCount; }
    const std::shared_ptr<IEscapingWord>& EscapingWord() const { return escapingWord; }
    const std::shared_ptr<GameLevelSaveData>& RowHistory() const { return rowHistory; }
    const std::vector<TileDefinition>& CharacterDefinitions() const { return characterDefinitions; }
    bool SecondChanceShowed() const { return secondChanceShowed; }

    // Scores a submitted guess and commits its row; true when every letter is Correct.
    virtual bool CheckAnswer(const std::u16string& guess) {
        characterDefinitions.clear();
        const auto& details = *this->Level()->LevelDetails();
        // A hard level may have no target yet; its guesses then go to the escaping word. Once the
        // target is fixed, hard levels are scored like any other.
        if (details.isHardLevel && details.targetWord.empty()) return HardLevelAnswerCheck(guess);
        return NormalCheckAnswer(guess);
    }

    void SetTargetWord() override {
        // A target that is already set stays, so repeated calls do not change the word in the
        // middle of a game.
        if (!TargetWord().empty()) return;
        if (this->Level()->LevelDetails()->isHardLevel && escapingWord) {
            escapingWord->SetTargetWord();
        } else if (this->Level()->LevelBase()->IsAssisted) {
            // Asked before a guess exists (a booster, a hint): no guess to choose from.
            SetAssistedTargetWord(std::u16string());
        } else {
            SetPlainTargetWord();
        }
    }

    void ShowStorePopup() {
        if (_popupService) _popupService->ShowStorePopup();
    }

protected:
    void OnEnable() override {
        Base::OnEnable();
        if (auto* cam = rtCamera.Get()) cam->setEnabled(false);
        auto& bus = *this->_signalBus;
        this->KeepWhileEnabled(bus.template Subscribe<board::GuessSubmittedSignal>(
            this, &PellumLevelHandler::OnGuessSubmitted));
        this->KeepWhileEnabled(bus.template Subscribe<board::SecondChanceButtonClickSignal>(
            this, &PellumLevelHandler::OnSecondChanceButtonClicked));
        this->KeepWhileEnabled(
            bus.template Subscribe<board::LetterDisclosed>(this, &PellumLevelHandler::OnLetterDisclosed));
        this->KeepWhileEnabled(bus.template Subscribe<board::BoosterCompletedSignal>(
            this, &PellumLevelHandler::OnBoosterCompleted));
    }

    void OnDisable() override {
        Base::OnDisable();
        if (_popupService) _popupService->HideRaycastBlockerPopup();
    }

    void Init() override {}

    // The order matters: the saved game is read first because it can replace the level's details,
    // from which the letter count, row limit and target are then taken for the input recorder,
    // board and target row. The escaping word is created before that but initialized after it,
    // with whatever the save held. The popups come last, when the game is set up.
    void LevelStarted() override {
        Base::LevelStarted();
        escapingWord =
            _wordService->CreateEscapingWord(LetterCount(), *this->Level(), *_targetWordDemonstrator);
        std::optional<std::vector<SavedFoundIndex>> foundIndices;
        std::int32_t limitRow = -1;
        try {
            if (_levelSaveService->HasSavedGameData(saveKey())) {
                rowHistory = _levelSaveService->GetSavedGame(saveKey());
                core::Log::Info("LevelSaveSystem:" + saveKey() + " IS ROW HISTORY NULL? " +
                                (rowHistory ? rowHistory->ToJsonText() : std::string("null")));
                if (rowHistory) {
                    core::Log::Info("LevelSaveSystem: Check previous game.");
                    const auto rows = static_cast<std::int32_t>(rowHistory->boardTileDefinitions.size());
                    // With a limit of 6, six saved rows and no second chance taken mean a loss,
                    // while five rows resume with currentStep 5, so that the next guess is the
                    // sixth.
                    if (!rowHistory->secondChanceShowed && rowHistory->levelDetails &&
                        rows >= rowHistory->levelDetails->step) {
                        // Stopped with no row left while the second chance was pending: a loss.
                        this->_levelService->RecordLevelLost();
                        core::Log::Info("LevelSaveSystem: User FAILED Here.");
                        rowHistory = nullptr;
                        _levelSaveService->ClearSingleLanguage(saveKey());
                    } else if (!rowHistory->levelDetails) {
                        // Nothing to restore the target and row limit from: begin anew; the first
                        // store replaces the damaged record.
                        core::Log::Info("LevelSaveSystem: Get History. ");
                        core::Log::Info("LevelSaveSystem: Level Details are null");
                        rowHistory = nullptr;
                    } else {
                        core::Log::Info("LevelSaveSystem: Get History. ");
                        // The level goes on with the saved target and row limit, including a row
                        // won by the second chance, for example 7 instead of 6.
                        this->Level()->SetLevelDetails(rowHistory->levelDetails);
                        if (this->Level()->LevelDetails()->isHardLevel) {
                            foundIndices = rowHistory->hardLevelFoundIndicies;
                            limitRow = rowHistory->limitRow;
                        }
                        this->currentStep = rows;
                        secondChanceShowed = rowHistory->secondChanceShowed;
                    }
                    core::Log::Debug("LevelSaveSystem: Target word is " + ToUtf8(TargetWord()));
                }
            }
        } catch (const std::exception& e) {
            // GetSavedGame throws on a text it cannot read, before rowHistory is assigned, so the
            // level begins as a new game.
            core::Log::Info(std::string("LevelSaveSystem: ") + e.what());
        }

        _inputRecorder->SetInitialLetterCount(LetterCount());
        // Fetched only now, because restoring may have given the level another details object.
        const auto& details = *this->Level()->LevelDetails();
        if (_boardHandler)
            _boardHandler->PrepareBoard(LetterCount(), details.step,
                                        rowHistory ? &rowHistory->boardTileDefinitions : nullptr);
        else
            core::Log::Error("The level scene has no board");
        _targetWordDemonstrator->PrepareShowCase(LetterCount());
        _targetWordDemonstrator->SetLetters(TargetWord());
        // Needed only while a hard level's target is still open; a resumed level with a fixed
        // target is scored without the escape.
        if (details.isHardLevel && details.targetWord.empty() && escapingWord)
            limitRow = escapingWord->Init(TargetWord(), limitRow, foundIndices);

        if (rowHistory) {
            SetCachedValues();
        } else {
            // The new record has no level details until the first guess or disclosed letter fills
            // them in. Nothing is saved before that, which matters because a saved record without
            // details is discarded on resume.
            rowHistory = std::make_shared<GameLevelSaveData>(nullptr);
            rowHistory->limitRow = limitRow;
            if (_starChestSubBoardHandler)
                _starChestSubBoardHandler->Init(rowHistory->collectionItemDetails,
                                                this->_userController->CurrentLevelIndex(), LetterCount());
        }
        TryShowLevelStartPopups();
    }

    // Brings back what earlier guesses and hints revealed: Correct letters return to the target
    // row, while the keyboard gets the recorded tiles of any status.
    void SetCachedValues() {
        for (const auto& tile : rowHistory->keyboardTileDefinitions)
            if (tile.status == TileStatus::Correct)
                _targetWordDemonstrator->DiscloseLetter(tile.index, tile.character, false);
        _keyboardHandler->UpdateTextTiles(rowHistory->keyboardTileDefinitions);
        if (_starChestSubBoardHandler) _starChestSubBoardHandler->Restore(rowHistory->collectionItemDetails);
    }

    void TryShowLevelStartPopups() {
        const auto config = Config();
        if (!config.showPopupAtLevelStart) return;
        if (this->_userController->CurrentLevelIndex() < config.levelsBeforeLevelStartPopupUnlock) return;
        // The counter moves only on levels that passed both tests above. With a limit of 3, a
        // count of 3 still shows nothing and 4 starts the popups.
        const auto counter = this->_userController->AddLevelStartPopupTryAppearCounter();
        if (counter <= config.levelsBeforeLevelStartPopupAppearPerSession) return;
        if (_popupService) _popupService->TryStartLevelStartPopupSequence();
    }

    void LevelCompleted(bool isSuccessFull) override {
        Base::LevelCompleted(isSuccessFull);
        if (_starChestSubBoardHandler) {
            // isStarsReached turns true when the sub-board calls back, or at once when there is no
            // sub-board.
            _starChestSubBoardHandler->WaitUntilStarsReached([this] { isStarsReached = true; });
            _starChestSubBoardHandler->RemoveUnfoundStars();
        } else {
            isStarsReached = true;
        }
    }

    void LevelSkipped() override { Base::LevelSkipped(); }

    core::Task<void> ShowEndGamePopupAsync(EndGamePopupKind success, EndGamePopupKind fail,
                                           bool isSuccessFull) {
        if (!_popupService) co_return;
        // The local copies keep the popups and the service alive through the wait even if the
        // handler goes away; the popup gets the service as a bare pointer.
        auto popups = _popupService;
        auto service = this->_levelService;
        co_await popups->ShowEndGamePopup(isSuccessFull ? success : fail, service.get());
    }

    bool HardLevelAnswerCheck(const std::u16string& guess) {
        if (!escapingWord) return NormalCheckAnswer(guess);
        // currentStep already counts this guess, so the first guess of a new game is passed as 1.
        // Returned statuses mean that the target is still open.
        auto statuses = escapingWord->Escape(guess, this->currentStep);
        if (statuses) return CommitCheckedAnswer(guess, *statuses);
        // The escape has just fixed the target: the same row is scored against it.
        return NormalCheckAnswer(guess);
    }

    bool NormalCheckAnswer(const std::u16string& guess) {
        // An assisted level takes its target from the guess before scoring, because the score
        // needs a target to compare with.
        if (TargetWord().empty() && this->Level()->LevelBase()->IsAssisted) SetAssistedTargetWord(guess);
        return CommitCheckedAnswer(guess, ScoreGuess(guess, TargetWord(), LetterCount()));
    }

    // Records the row in the saved game (its letters in the keyboard record too) and keeps it as the
    // row to publish. The board, keyboard and target-word row learn of it from AnswerUpdateSignal.
    bool CommitCheckedAnswer(const std::u16string& guess, const std::vector<TileStatus>& tileStatusList) {
        characterDefinitions = ScoredRow(guess, tileStatusList);
        // Stored again with each row because the target may have been fixed by this very guess,
        // and a resumed game takes it from here.
        rowHistory->levelDetails = this->Level()->LevelDetails();
        for (const auto& tile : characterDefinitions)
            rowHistory->RecordKeyboardLetter(tile);
        if (this->Level()->LevelDetails()->isHardLevel && escapingWord)
            rowHistory->hardLevelFoundIndicies = escapingWord->FoundIndices();
        rowHistory->boardTileDefinitions.push_back(characterDefinitions);
        _levelSaveService->SetSavedGame(saveKey(), rowHistory);
        return IsWinningRow(characterDefinitions);
    }

    // An assisted level's target comes from its first full guess; without one, as any other level's.
    void SetAssistedTargetWord(const std::u16string& guess) {
        if (!guess.empty() && static_cast<std::int32_t>(guess.size()) == LetterCount()) {
            auto current = this->_levelService->CurrentLevel;
            if (current) current->SetAssistedTargetWord(ToUpperInvariant(guess));
            _targetWordDemonstrator->SetLetters(TargetWord());
        } else {
            SetPlainTargetWord();
        }
    }

    // Letters disclosed outside a guess (hints, boosters) join the keyboard record.
    void OnLetterDisclosed(const board::LetterDisclosed& signal) {
        if (!rowHistory || !this->Level()) return;
        // A hint can come before the first guess. Without the details, the save it causes would be
        // discarded on resume.
        rowHistory->levelDetails = this->Level()->LevelDetails();
        if (rowHistory->RecordKeyboardLetter(signal.tileDefinition))
            _levelSaveService->SetSavedGame(saveKey(), rowHistory);
    }

    void OnGuessSubmitted(const board::GuessSubmittedSignal& signal) {
        // A row typed after the level ended (or while the second chance is offered) is not a guess.
        if (!this->IsStarted() || this->IsComplete() || _rowsClosed) return;
        // Counted before scoring, so currentStep is the number of rows used. With a limit of 6 the
        // sixth wrong guess makes it 6 and starts the loss; a win on that row is tested first and
        // takes precedence.
        ++this->currentStep;
        const bool won = CheckAnswer(signal.Guess);
        if (won)
            CompleteLevelAsync(true).Forget();
        else if (this->currentStep >= this->Level()->LevelDetails()->step)
            CompleteLevelAsync(false).Forget();
        // Fired after the completion has been started, because that clears canMoveNextRow, which
        // the signal carries. The row index is zero-based: the sixth guess is sent as 5.
        this->_signalBus->Fire(board::AnswerUpdateSignal{
            characterDefinitions, canMoveNextRow, this->currentStep >= this->Level()->LevelDetails()->step,
            this->currentStep - 1});
    }

    void OnSecondChanceButtonClicked(const board::SecondChanceButtonClickSignal& signal) {
        if (!_awaitingSecondChance || this->IsComplete()) return;
        // Cleared at once so that a second click on the same offer is ignored.
        _awaitingSecondChance = false;
        if (signal.CanContinue) {
            rowHistory->secondChanceShowed = true;
            UpdateAnswerAsync().Forget();
        } else {
            CompleteLevelAsync(false).Forget();
        }
    }

    void OnBoosterCompleted(const board::BoosterCompletedSignal& signal) {
        if (signal.boosterType == board::BoosterType::Skip) SkipLevelAsync();
    }

    // Closes the rows first, so no guess slips in during the waits. A win clears the save, plays
    // the tween and finishes. A loss finishes directly if the second chance is spent; otherwise
    // the offer is made and the level stays open until OnSecondChanceButtonClicked answers it.
    core::Task<void> CompleteLevelAsync(bool isSuccessFull) {
        canMoveNextRow = false;
        _rowsClosed = true;
        SaveWordAsUsed();
        // The waits end with the handler's scene object.
        const auto token = this->GetCancellationTokenOnDestroy();
        if (isSuccessFull) {
            // The winning row's save was requested earlier in this frame. Both run at the end of
            // the frame in request order, so the deletion follows the write and no finished game
            // is left to resume.
            _levelSaveService->ClearData(saveKey());
            secondChanceShowed = true;
            auto row = _targetWordDemonstrator;
            co_await row->DoSuccessTween();
            co_await core::Tasks::Delay(kAfterSuccessSeconds, token);
            FinishLevel(true);
            co_return;
        }
        // With the offer already spent, a loss is final, for example after the seventh row of a
        // level that began with six.
        if (secondChanceShowed) {
            _levelSaveService->ClearData(saveKey());
            FinishLevel(false);
            co_return;
        }
        _awaitingSecondChance = true;
        co_await core::Tasks::Delay(kSecondChanceDelaySeconds, token);
        auto popups = _popupService;
        if (!popups) {
            // Nobody can offer the extra row: the loss is final.
            _awaitingSecondChance = false;
            secondChanceShowed = true;
            _levelSaveService->ClearData(saveKey());
            FinishLevel(false);
            co_return;
        }
        co_await popups->ShowSecondChancePopup();
        // The popup's wait takes no token, so the scene object may be gone by now; the handler's
        // members are not touched before this test.
        if (token.IsCancellationRequested()) co_return;
        // The record's own secondChanceShowed is set only when the offer is accepted, so a game
        // left unanswered here counts as lost when LevelStarted reads it.
        _levelSaveService->SetSavedGame(saveKey(), rowHistory);
        secondChanceShowed = true;
    }

    // Turns the camera that OnEnable switched off back on before the base class announces the end.
    void FinishLevel(bool isSuccessFull) {
        _keyboardHandler->CloseKeyboard();
        if (auto* cam = rtCamera.Get()) cam->setEnabled(true);
        this->CompleteLevel(isSuccessFull);
    }

    // Continues after an accepted offer. Once the board is ready, the last row is sent again with
    // leave to move on, and the limit grows by one: from 6 to 7 with six rows used, so the next
    // guess is the last. A missing board counts as ready.
    core::Task<void> UpdateAnswerAsync() {
        const auto token = this->GetCancellationTokenOnDestroy();
        std::function<bool()> ready = [this] { return _boardHandler == nullptr || _boardHandler->IsReady(); };
        co_await core::Tasks::WaitUntil(ready, token);
        this->_signalBus->Fire(
            board::AnswerUpdateSignal{characterDefinitions, true, false, this->currentStep - 1});
        auto details = this->Level()->LevelDetails();
        details->step += 1;
        rowHistory->levelDetails = details;
        _levelSaveService->SetSavedGame(saveKey(), rowHistory);
        // Reopened last, so a guess sent while the signal is being handled is dropped and the
        // first one accepted meets the new limit.
        _rowsClosed = false;
    }

    void SkipLevelAsync() {
        if (this->IsComplete()) return;
        SaveWordAsUsed();
        // Cleared for all locales before the level ends, so a skipped game cannot be resumed.
        _levelSaveService->ClearData(saveKey());
        _keyboardHandler->CloseKeyboard();
        this->SkipLevel();
    }

    LevelConfigValues Config() const { return _config ? _config->Values() : LevelConfigValues{}; }

    // The level's own word, however the level was loaded (new, resumed, fixed by a hard level's
    // escape), once per level.
    void SaveWordAsUsed() {
        if (_wordSavedAsUsed) return;
        _wordSavedAsUsed = true;
        _wordService->SaveWordAsUsed(TargetWord());
    }

    void SetPlainTargetWord() {
        this->Level()->LevelDetails()->targetWord = _wordService->GetTargetWord(LetterCount(), 0.0f);
        _targetWordDemonstrator->SetLetters(TargetWord());
    }

    // The last scored row, kept after its signal because UpdateAnswerAsync sends it again.
    std::vector<TileDefinition> characterDefinitions;
    // Null until LevelStarted. A requested save holds this same object, so changes made later in
    // the frame are written too.
    std::shared_ptr<GameLevelSaveData> rowHistory;
    // Stays false once an ending has begun; after a second chance UpdateAnswerAsync sends its own
    // true.
    bool canMoveNextRow = true;
    // This handler's view of the offer, separate from the flag in rowHistory; a win sets it as
    // well.
    bool secondChanceShowed = false;
    std::shared_ptr<board::IBoardHandler> _boardHandler;
    std::shared_ptr<board::IInputRecorder> _inputRecorder;
    std::shared_ptr<board::IKeyboardHandler> _keyboardHandler;
    std::shared_ptr<board::ITargetWordDemonstrator> _targetWordDemonstrator;
    std::shared_ptr<ILevelWords> _wordService;
    std::shared_ptr<ILevelPopups> _popupService;
    std::shared_ptr<LevelSaveService> _levelSaveService;
    std::shared_ptr<IStarChestSubBoard> _starChestSubBoardHandler;
    std::shared_ptr<ILevelConfig> _config;
    bool isStarsReached = false;
    std::shared_ptr<IEscapingWord> escapingWord;

private:
    // True from the start of an ending until an accepted second chance reopens the rows.
    bool _rowsClosed = false;
    // True from the first loss until the offer is answered or turns out to be impossible; clicks
    // at other times are ignored.
    bool _awaitingSecondChance = false;
    // CompleteLevelAsync can run twice in one level, at the first loss and again after the offer;
    // this keeps the word from being recorded twice.
    bool _wordSavedAsUsed = false;
};

} // namespace level
