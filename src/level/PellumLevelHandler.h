#pragma once
// Plays one level of class T in the level scene: resumes or begins its game, scores every accepted
// row, ends it with a win, a loss (after one offered second chance) or a skip, and keeps the saved
// game in step.
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardSignals.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/KeyboardHandler.h"
#include "board/TargetWordDemonstrator.h"
#include "core/tasks/Waits.h"
#include "engine/render/Camera.h"
#include "foundation/widgets/BoardAttacher.h"
#include "level/GameLevelSaveData.h"
#include "level/LevelHandlerBase.h"
#include "level/LevelSaveService.h"

namespace level {

template <typename T> class PellumLevelHandler : public LevelHandlerBase<T> {
    using Base = LevelHandlerBase<T>;

public:
    static constexpr double kSecondChanceDelaySeconds = 0.4;
    static constexpr double kAfterSuccessSeconds = 0.2;

    void Construct(std::shared_ptr<ILevelGame> gameService, std::shared_ptr<LevelService> levelService,
                   std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<ILevelPlayer> userController,
                   std::shared_ptr<ILevelLocale> localizationService,
                   std::shared_ptr<ILevelAnalytics> analytics, core::Optional<ILevelPopups> popupService,
                   std::shared_ptr<foundation::BoardAttacher> boardAttacher,
                   std::shared_ptr<board::InputRecorder> inputRecorder,
                   std::shared_ptr<board::KeyboardHandler> keyboardHandler,
                   std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator,
                   std::shared_ptr<ILevelWords> wordService,
                   std::shared_ptr<LevelSaveService> levelSaveService,
                   core::Optional<IStarChestSubBoard> starChestSubBoardHandler,
                   core::Optional<ILevelConfig> config) {
        this->ConstructBase(std::move(gameService), std::move(levelService), std::move(signalBus),
                            userController, std::move(localizationService), std::move(analytics));
        _popupService = std::move(popupService);
        boardAttacher_ = std::move(boardAttacher);
        _inputRecorder = std::move(inputRecorder);
        _keyboardHandler = std::move(keyboardHandler);
        _targetWordDemonstrator = std::move(targetWordDemonstrator);
        _wordService = std::move(wordService);
        _levelSaveService = std::move(levelSaveService);
        _starChestSubBoardHandler = std::move(starChestSubBoardHandler);
        config_ = std::move(config);
    }

    // Set in the scene; switched off while the level is played.
    engine::ObjectRef<engine::Camera> rtCamera;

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

    // Scores the current row; true when every letter is Correct.
    virtual bool CheckAnswer() {
        characterDefinitions.clear();
        const auto& details = *this->Level()->LevelDetails();
        if (details.isHardLevel && details.targetWord.empty()) return HardLevelAnswerCheck();
        return NormalCheckAnswer();
    }

    void SetTargetWord() override {
        if (!TargetWord().empty()) return;
        if (this->Level()->LevelDetails()->isHardLevel && escapingWord) {
            escapingWord->SetTargetWord();
        } else if (this->Level()->LevelBase()->IsAssisted) {
            SetAssistedTargetWord();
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
        this->_signalBus->template Subscribe<board::EnterButtonClickSignal>(
            this, &PellumLevelHandler::OnEnterButtonClicked);
        this->_signalBus->template Subscribe<board::SecondChanceButtonClickSignal>(
            this, &PellumLevelHandler::OnSecondChanceButtonClicked);
        this->_signalBus->template Subscribe<board::LetterDisclosed>(this,
                                                                     &PellumLevelHandler::OnLetterDisclosed);
        this->_signalBus->template Subscribe<board::BoosterCompletedSignal>(
            this, &PellumLevelHandler::OnBoosterCompleted);
    }

    void OnDisable() override {
        Base::OnDisable();
        if (_popupService) _popupService->HideRaycastBlockerPopup();
        this->_signalBus->template TryUnsubscribe<board::EnterButtonClickSignal>(
            this, &PellumLevelHandler::OnEnterButtonClicked);
        this->_signalBus->template TryUnsubscribe<board::SecondChanceButtonClickSignal>(
            this, &PellumLevelHandler::OnSecondChanceButtonClicked);
        this->_signalBus->template TryUnsubscribe<board::LetterDisclosed>(
            this, &PellumLevelHandler::OnLetterDisclosed);
        this->_signalBus->template TryUnsubscribe<board::BoosterCompletedSignal>(
            this, &PellumLevelHandler::OnBoosterCompleted);
    }

    void Init() override {}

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
                    if (!rowHistory->secondChanceShowed && rowHistory->levelDetails &&
                        rows >= rowHistory->levelDetails->step) {
                        // Stopped with no row left while the second chance was pending: a loss.
                        if (this->Level()->LevelBase()->LevelType != LevelType::Daily)
                            this->_userController->OnDefaultLevelFail();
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
                        this->Level()->SetLevelDetails(rowHistory->levelDetails);
                        if (this->Level()->LevelDetails()->isHardLevel) {
                            foundIndices = rowHistory->hardLevelFoundIndicies;
                            limitRow = rowHistory->limitRow;
                        }
                        this->currentStep = rows;
                        secondChanceShowed = rowHistory->secondChanceShowed;
                    }
                    core::Log::Info("LevelSaveSystem: Target word is " + ToUtf8(TargetWord()));
                }
            }
        } catch (const std::exception& e) {
            core::Log::Info(std::string("LevelSaveSystem: ") + e.what());
        }

        _boardHandler = boardAttacher_ ? boardAttacher_->CurrentBoardHandler() : nullptr;
        _inputRecorder->SetInitialLetterCount(LetterCount());
        const auto& details = *this->Level()->LevelDetails();
        if (_boardHandler)
            _boardHandler->PrepareBoard(LetterCount(), details.step,
                                        rowHistory ? &rowHistory->boardTileDefinitions : nullptr);
        else
            core::Log::Error("The level scene has no board");
        _targetWordDemonstrator->PrepareShowCase(LetterCount());
        _targetWordDemonstrator->SetLetters(TargetWord());
        if (details.isHardLevel && details.targetWord.empty() && escapingWord)
            limitRow = escapingWord->Init(TargetWord(), limitRow, foundIndices);

        if (rowHistory) {
            SetCachedValues();
        } else {
            rowHistory = std::make_shared<GameLevelSaveData>(nullptr);
            rowHistory->limitRow = limitRow;
            if (_starChestSubBoardHandler)
                _starChestSubBoardHandler->Init(rowHistory->collectionItemDetails,
                                                this->_userController->CurrentLevelIndex(), LetterCount());
        }
        TryShowLevelStartPopups();
    }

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
        const auto counter = this->_userController->AddLevelStartPopupTryAppearCounter();
        if (counter <= config.levelsBeforeLevelStartPopupAppearPerSession) return;
        if (_popupService) _popupService->TryStartLevelStartPopupSequence();
    }

    void LevelCompleted(bool isSuccessFull) override {
        Base::LevelCompleted(isSuccessFull);
        if (_starChestSubBoardHandler) {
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
        auto popups = _popupService;
        auto service = this->_levelService;
        co_await popups->ShowEndGamePopup(isSuccessFull ? success : fail, service.get());
    }

    bool HardLevelAnswerCheck() {
        if (!escapingWord) return NormalCheckAnswer();
        auto statuses = escapingWord->Escape(Guess(), this->currentStep);
        if (statuses) return CommitCheckedAnswer(*statuses);
        return NormalCheckAnswer();
    }

    bool NormalCheckAnswer() {
        if (TargetWord().empty() && this->Level()->LevelBase()->IsAssisted) SetAssistedTargetWord();
        const auto guess = Guess();
        const auto& target = TargetWord();
        const auto letterCount = static_cast<std::size_t>(std::max(LetterCount(), 0));
        const auto length = std::max(letterCount, guess.size());
        std::vector<TileStatus> status(length, TileStatus::Wrong);
        std::vector<bool> matched(length, false);
        const auto targetLength = std::min(letterCount, target.size());
        for (std::size_t i = 0; i < letterCount && i < guess.size(); ++i) {
            if (i < target.size() && guess[i] == target[i]) {
                status[i] = TileStatus::Correct;
                matched[i] = true;
                continue;
            }
            for (std::size_t j = 0; j < targetLength; ++j)
                if (target[j] == guess[i]) {
                    status[i] = TileStatus::None;
                    break;
                }
        }
        for (std::size_t i = 0; i < letterCount && i < guess.size(); ++i) {
            if (status[i] != TileStatus::None) continue;
            status[i] = TileStatus::Wrong;
            for (std::size_t j = 0; j < targetLength; ++j)
                if (target[j] == guess[i] && !matched[j]) {
                    matched[j] = true;
                    status[i] = TileStatus::WrongPlace;
                    break;
                }
        }
        return CommitCheckedAnswer(status);
    }

    bool CommitCheckedAnswer(const std::vector<TileStatus>& tileStatusList) {
        const auto guess = Guess();
        std::vector<TileDefinition> row;
        for (std::size_t i = 0; i < guess.size(); ++i) {
            const auto st = i < tileStatusList.size() ? tileStatusList[i] : TileStatus::Wrong;
            TileDefinition tile{st, ToUpperInvariant(guess[i]), static_cast<std::int32_t>(i)};
            if (st == TileStatus::Correct)
                _targetWordDemonstrator->DiscloseLetter(tile.index, tile.character, true);
            else
                this->_signalBus->Fire(board::LetterDisclosed{tile});
            characterDefinitions.push_back(tile);
            row.push_back(tile);
        }
        rowHistory->levelDetails = this->Level()->LevelDetails();
        if (this->Level()->LevelDetails()->isHardLevel && escapingWord)
            rowHistory->hardLevelFoundIndicies = escapingWord->FoundIndices();
        rowHistory->boardTileDefinitions.push_back(std::move(row));
        _levelSaveService->SetSavedGame(saveKey(), rowHistory);
        return std::all_of(characterDefinitions.begin(), characterDefinitions.end(),
                           [](const TileDefinition& t) { return t.status == TileStatus::Correct; });
    }

    void SetAssistedTargetWord() {
        const auto guess = Guess();
        if (!guess.empty() && static_cast<std::int32_t>(guess.size()) == LetterCount()) {
            auto current = this->_levelService->CurrentLevel;
            if (current) current->SetAssistedTargetWord(ToUpperInvariant(guess));
            _targetWordDemonstrator->SetLetters(TargetWord());
        } else {
            SetPlainTargetWord();
        }
    }

    void OnLetterDisclosed(const board::LetterDisclosed& signal) {
        if (!rowHistory || !this->Level()) return;
        rowHistory->levelDetails = this->Level()->LevelDetails();
        auto& keys = rowHistory->keyboardTileDefinitions;
        for (const auto& k : keys)
            if (k.character == signal.tileDefinition.character && k.status == TileStatus::Correct) return;
        keys.push_back(signal.tileDefinition);
        _levelSaveService->SetSavedGame(saveKey(), rowHistory);
    }

    void OnEnterButtonClicked(const board::EnterButtonClickSignal& signal) {
        if (signal.tileStatus != board::EnterTileStatus::Available) return;
        // A row typed after the level ended (or while the second chance is offered) is not a guess.
        if (!this->IsStarted() || this->IsComplete() || rowsClosed_) return;
        ++this->currentStep;
        const bool won = CheckAnswer();
        if (won)
            CompleteLevelAsync(true).Forget();
        else if (this->currentStep >= this->Level()->LevelDetails()->step)
            CompleteLevelAsync(false).Forget();
        this->_signalBus->Fire(board::AnswerUpdateSignal{
            characterDefinitions, canMoveNextRow, this->currentStep >= this->Level()->LevelDetails()->step,
            this->currentStep - 1});
    }

    void OnSecondChanceButtonClicked(const board::SecondChanceButtonClickSignal& signal) {
        if (!awaitingSecondChance_ || this->IsComplete()) return;
        awaitingSecondChance_ = false;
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

    core::Task<void> CompleteLevelAsync(bool isSuccessFull) {
        canMoveNextRow = false;
        rowsClosed_ = true;
        _wordService->SaveWordAsUsed();
        // The waits end with the handler's scene object.
        const auto token = this->GetCancellationTokenOnDestroy();
        if (isSuccessFull) {
            _levelSaveService->ClearData(saveKey());
            secondChanceShowed = true;
            auto row = _targetWordDemonstrator;
            co_await row->DoSuccessTween();
            co_await core::Tasks::Delay(kAfterSuccessSeconds, token);
            FinishLevel(true);
            co_return;
        }
        if (secondChanceShowed) {
            _levelSaveService->ClearData(saveKey());
            FinishLevel(false);
            co_return;
        }
        awaitingSecondChance_ = true;
        co_await core::Tasks::Delay(kSecondChanceDelaySeconds, token);
        auto popups = _popupService;
        if (!popups) {
            // Nobody can offer the extra row: the loss is final.
            awaitingSecondChance_ = false;
            secondChanceShowed = true;
            _levelSaveService->ClearData(saveKey());
            FinishLevel(false);
            co_return;
        }
        co_await popups->ShowSecondChancePopup();
        if (token.IsCancellationRequested()) co_return;
        _levelSaveService->SetSavedGame(saveKey(), rowHistory);
        secondChanceShowed = true;
    }

    void FinishLevel(bool isSuccessFull) {
        _keyboardHandler->CloseKeyboard();
        if (auto* cam = rtCamera.Get()) cam->setEnabled(true);
        this->CompleteLevel(isSuccessFull);
    }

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
        rowsClosed_ = false;
    }

    void SkipLevelAsync() {
        if (this->IsComplete()) return;
        _wordService->SaveWordAsUsed();
        _levelSaveService->ClearData(saveKey());
        _keyboardHandler->CloseKeyboard();
        this->SkipLevel();
    }

    LevelConfigValues Config() const { return config_ ? config_->Values() : LevelConfigValues{}; }
    std::u16string Guess() const { return _inputRecorder->CurrentInput(); }

    void SetPlainTargetWord() {
        this->Level()->LevelDetails()->targetWord = _wordService->GetTargetWord(LetterCount(), 0.0f);
        _targetWordDemonstrator->SetLetters(TargetWord());
    }

    std::vector<TileDefinition> characterDefinitions;
    std::shared_ptr<GameLevelSaveData> rowHistory;
    bool canMoveNextRow = true;
    bool secondChanceShowed = false;
    board::IBoardHandler* _boardHandler = nullptr;
    std::shared_ptr<foundation::BoardAttacher> boardAttacher_;
    std::shared_ptr<board::InputRecorder> _inputRecorder;
    std::shared_ptr<board::KeyboardHandler> _keyboardHandler;
    std::shared_ptr<board::TargetWordDemonstrator> _targetWordDemonstrator;
    std::shared_ptr<ILevelWords> _wordService;
    std::shared_ptr<ILevelPopups> _popupService;
    std::shared_ptr<LevelSaveService> _levelSaveService;
    std::shared_ptr<IStarChestSubBoard> _starChestSubBoardHandler;
    std::shared_ptr<ILevelConfig> config_;
    bool isStarsReached = false;
    std::shared_ptr<IEscapingWord> escapingWord;

private:
    bool rowsClosed_ = false;
    bool awaitingSecondChance_ = false;
};

} // namespace level
