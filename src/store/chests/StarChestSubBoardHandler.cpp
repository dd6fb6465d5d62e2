/*
 * Decides whether a level has a star, puts it on its column and turns board signals into lost
 * pieces or a collected star. Init adds a new entry to the level's saved list and Restore reads
 * the entries back; both subscribe and go through CreateStar, so SetSceneParts has to come first
 * for a star to be seen. Standing stars are held in _activeStarButtons, while _flyingStarButtons
 * only counts flights. Collect moves a star from the first to the second, and the landing callback
 * takes the entry out again, which is what WaitUntilStarsReached waits for.
 */
#include "store/chests/StarChestSubBoardHandler.h"

#include <algorithm>

#include "board/TargetWordDemonstrator.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "economy/chests/ChestDataBase.h"
#include "economy/chests/ChestService.h"
#include "engine/scene/GameObject.h"
#include "foundation/data/DataService.h"
#include "store/chests/StarChestInGameTarget.h"
#include "store/chests/StarChestSubBoardButton.h"
#include "store/chests/StarPlacement.h"

namespace store {

StarChestSubBoardHandler::StarChestSubBoardHandler(std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator,
                                                   std::shared_ptr<core::SignalBus> signalBus,
                                                   std::shared_ptr<economy::ChestService> chestService,
                                                   std::shared_ptr<foundation::DataService> dataService)
    : _targetWordDemonstrator(std::move(targetWordDemonstrator)),
      _signalBus(std::move(signalBus)),
      _chestService(std::move(chestService)),
      _dataService(std::move(dataService)) {}

// The landing callback and the star wait both hold this lifetime's token and test it before they
// touch the handler.
StarChestSubBoardHandler::~StarChestSubBoardHandler() {
    EndLifetime();
}

void StarChestSubBoardHandler::SetSceneParts(ButtonFactory factory, StarChestInGameTarget* inGameTarget) {
    _starChestButtonFactory = std::move(factory);
    _starChestInGameTarget = inGameTarget;
}

std::shared_ptr<economy::StarChestData> StarChestSubBoardHandler::GetChestData() const {
    return _chestService ? _chestService->GetData<economy::StarChestData>() : nullptr;
}

void StarChestSubBoardHandler::Subscribe() {
    // Subscribed once however often a level starts in this scene.
    signals_.Reset();
    if (!_signalBus) return;
    signals_ += _signalBus->Subscribe<board::LetterDisclosed>(this, &StarChestSubBoardHandler::OnLetterDisclosed);
    signals_ += _signalBus->Subscribe<board::AnswerUpdateSignal>(this, &StarChestSubBoardHandler::OnAnswerUpdate);
    signals_ += _signalBus->Subscribe<board::BoosterActivatedSignal>(
        [this](const board::BoosterActivatedSignal& s) { SetStarsVisible(s.boosterType, false); });
    signals_ += _signalBus->Subscribe<board::BoosterCompletedSignal>(
        [this](const board::BoosterCompletedSignal& s) { SetStarsVisible(s.boosterType, true); });
}

void StarChestSubBoardHandler::Init(std::vector<level::CollectionItemDetails>& listDetails, int levelIndex,
                                    int tileCount) {
    Subscribe();
    auto data = GetChestData();
    if (!data) return;
    const auto settings = data->GetStarChestSettings();
    // Without a data service the value is -1, which rules out no level index from 0 up.
    const int lastLost = _dataService ? _dataService->LastLosedLevel() : -1;
    if (!LevelCarriesStar(levelIndex, settings.unlockLevel, settings.levelInterval, lastLost)) return;
    const auto column = StarColumn(levelIndex, tileCount);
    if (!column) return;
    // A count below 1 would be used up from the start, as Set demands currentCount below maxCount.
    if (settings.starHitPoint < 1) {
        core::Log::WarningF("StarChest: a star of {} pieces cannot stand; level {} has none", settings.starHitPoint,
                            levelIndex);
        return;
    }
    level::CollectionItemDetails details;
    details.tileIndex = *column;
    details.maxCount = settings.starHitPoint;
    // Added before the star is made, because the star must point at the list's entry and not at
    // the local copy. A later push_back could move the entries, so the list must not grow while
    // the star stands.
    listDetails.push_back(details);
    core::Log::InfoF("StarChest: level {} carries a star on column {}", levelIndex, *column);
    CreateStar(listDetails.back());
}

void StarChestSubBoardHandler::Restore(std::vector<level::CollectionItemDetails>& listDetails) {
    Subscribe();
    // Entries already collected or out of pieces stay in the list but get no star.
    for (auto& details : listDetails)
        if (!details.isCollected && details.currentCount < details.maxCount) CreateStar(details);
}

void StarChestSubBoardHandler::CreateStar(level::CollectionItemDetails& details) {
    if (!_targetWordDemonstrator || !_starChestButtonFactory) return;
    const auto& cells = _targetWordDemonstrator->Cells();
    if (details.tileIndex < 0 || details.tileIndex >= static_cast<int>(cells.size())) return;
    // A column whose letter is already found could no longer collect its star, so it gets none.
    if (cells[static_cast<std::size_t>(details.tileIndex)].status == level::TileStatus::Correct) return;
    auto* tile = _targetWordDemonstrator->GetSubBoardTile(details.tileIndex);
    if (!tile) return;
    auto* button = _starChestButtonFactory();
    if (!button) return;
    // The factory has already built the object, so a star that Set refuses must be destroyed here.
    if (!button->Set(*tile, details, this)) {
        core::Log::WarningF("StarChest: no star pictures for {} pieces; the star is left out", details.maxCount);
        engine::Object::Destroy(button->gameObject());
        return;
    }
    _activeStarButtons.emplace_back(button);
    button->Appear();
}

std::vector<StarChestSubBoardButton*> StarChestSubBoardHandler::ActiveStars() const {
    std::vector<StarChestSubBoardButton*> stars;
    // Skips references whose object is gone, and returns a separate list that callers can walk
    // while stars are removed from the handler's own.
    for (const auto& star : _activeStarButtons)
        if (star) stars.push_back(star.Get());
    return stars;
}

void StarChestSubBoardHandler::RemoveStar(StarChestSubBoardButton* star) {
    // Clears dead references in the same pass. Calling it twice for one star is harmless: Collect
    // removes the star and its last DropAPiece asks again.
    std::erase_if(_activeStarButtons, [star](const auto& s) { return !s || s.Get() == star; });
}

void StarChestSubBoardHandler::OnAnswerUpdate(const board::AnswerUpdateSignal& signal) {
    // A guess's correct letters are disclosed through its answer, not a LetterDisclosed signal: the
    // star in such a column is collected here; a wrong letter knocks a piece off.
    const auto stars = ActiveStars();
    for (auto it = stars.rbegin(); it != stars.rend(); ++it) {
        auto* star = *it;
        auto* details = star->ItemDetails();
        auto* tile = star->Tile();
        if (!details || !tile) continue;
        // A negative index turns into a huge unsigned value, so the range check below skips it
        // too.
        const auto index = static_cast<std::size_t>(details->tileIndex);
        if (index >= signal.TileDefinitions.size()) continue;
        const auto& definition = signal.TileDefinitions[index];
        if (definition.character == tile->Character())
            Collect(*star);
        else
            star->DropAPiece();
    }
}

void StarChestSubBoardHandler::OnLetterDisclosed(const board::LetterDisclosed& signal) {
    // Other statuses, such as a letter shown as wrong, do not collect a star.
    if (signal.tileDefinition.status != level::TileStatus::Correct) return;
    for (auto* star : ActiveStars())
        if (star->ItemDetails() && star->ItemDetails()->tileIndex == signal.tileDefinition.index) {
            Collect(*star);
            return;
        }
}

void StarChestSubBoardHandler::Collect(StarChestSubBoardButton& star) {
    auto* target = _starChestInGameTarget.Get();
    if (target) target->AppearSequence(kChestSlideSeconds);
    // Off the standing list before the pieces drop, so signals arriving during that time cannot
    // hit or collect the same star again.
    RemoveStar(&star);
    // Counted before OnCollect starts, so that a landing reported at once finds an entry to take
    // out and a level end in between still waits. The value 0 has no meaning; only the number of
    // entries counts.
    _flyingStarButtons.push_back(0);
    const auto token = LifetimeToken();
    // A weak reference, as the chest can disappear with its scene while the star is in the air.
    engine::ObjectRef<StarChestInGameTarget> chest(target);
    star.OnCollect(target ? target->Target() : nullptr, [this, token, chest](double) {
        if (token.IsCancellationRequested()) return;
        if (chest) chest->Disappear(kChestSlideSeconds);
        if (!_flyingStarButtons.empty()) _flyingStarButtons.pop_back();
    }).Forget();
    // The point does not depend on the flight: it is added even if there is no chest on screen to
    // fly to.
    if (_chestService) _chestService->AddCurrency<economy::StarChestData>(1);
    core::Log::Info("StarChest: a star was collected");
}

void StarChestSubBoardHandler::SetStarsVisible(board::BoosterType type, bool visible) {
    // Only the Target booster hides the stars when activated and shows them again when completed;
    // others leave them alone.
    if (type != board::BoosterType::Target) return;
    for (auto* star : ActiveStars())
        visible ? star->Show() : star->Hide();
}

namespace {
// A free coroutine that takes its arguments by value, so they live in its own frame and not in the
// handler's. Cancellation ends it without calling `then`.
core::Task<void> WaitForStars(std::function<bool()> landed, std::function<void()> then, core::CancellationToken token) {
    auto wait = core::Tasks::WaitUntil(std::move(landed), token);
    try {
        co_await wait;
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    if (then) then();
}
} // namespace

void StarChestSubBoardHandler::WaitUntilStarsReached(std::function<void()> onStarsReached) {
    const auto token = LifetimeToken();
    // The token is tested first, so the list is not read once the handler's lifetime is over.
    WaitForStars([this, token] { return token.IsCancellationRequested() || _flyingStarButtons.empty(); },
                 std::move(onStarsReached), token)
        .Forget();
}

void StarChestSubBoardHandler::RemoveUnfoundStars() {
    // Disappear clears the cell's star mark but does not report back to the handler, hence the
    // clear afterwards.
    for (auto* star : ActiveStars())
        star->Disappear();
    _activeStarButtons.clear();
}

} // namespace store
