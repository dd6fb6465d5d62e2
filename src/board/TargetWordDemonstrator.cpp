/*
 * Keeps the target row as plain data and mirrors it to cells on screen. cells_ holds a letter and
 * a status per column, and ChangeVisual writes there first and then to the matching TWDTile, so
 * the logic also runs with no view attached. Correct letters of an answer go through
 * DiscloseLetter to RemoveLetter, which shortens the letter lists and leads to the completion
 * signal. PrepareShowCase sizes the row and clears the word, so it comes before SetLetters;
 * AttachView may come before or after them, because MakeCells rebuilds the cells from the data.
 * StarDropPieceView is a separate effect that moves itself each frame.
 */
#include "board/TargetWordDemonstrator.h"

#include "board/BoardSignals.h"
#include "board/keyboard/KeyboardTheme.h"
#include "core/di/DiContainer.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Waits.h"
#include "core/text/Utf16.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/loop/FrameLoop.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/utils/CollectionHelpers.h"

namespace board {

using level::TileDefinition;

namespace {

constexpr float kLetterFontSize = 64.0f;

// The weak pointer keeps this wait from prolonging the life of the bus: if the bus is gone a frame
// later, nothing is sent. Cancelling the token ends the wait quietly.
core::Task<void> FireCompletedNextFrame(std::weak_ptr<core::SignalBus> bus, core::CancellationToken token) {
    try {
        co_await core::Tasks::NextFrame(token);
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    if (auto b = bus.lock()) b->TryFire(TWDCompletedSignal{});
}

// The tween is taken by value, so it lives in the coroutine frame until the wait is over.
core::Task<void> Await(engine::Tween tween) {
    auto done = tween.AwaitCompletion();
    co_await done;
}

// Each cell dips and comes back, one after another; done when the last is back. The tweens start now.
core::Task<void> HopCells(const std::vector<TWDTile*>& cells, float duration, float stagger) {
    std::vector<core::Task<void>> moves;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto& t = cells[i]->transform();
        // Two yoyo loops make one trip down and one back, so a cell needs twice the duration. With
        // 0.1 and a stagger of 0.05, the fifth cell starts at 0.2 s and is back at 0.4 s, which is
        // when the whole task ends.
        moves.push_back(Await(engine::DOLocalMoveY(t, -10.0f, duration)
                                  .SetDelay(stagger * static_cast<float>(i))
                                  .SetLoops(2, engine::LoopType::Yoyo)
                                  .SetEase(engine::Ease::InOutSine)
                                  .SetId(engine::TweenId(&t))));
    }
    return core::Tasks::WhenAll(std::move(moves));
}

// A quick grow-and-back of the whole row.
void PulseRow(engine::RectTransform& row, float factor) {
    // The factor applies to the scale at the time of the call, and the second loop returns to that
    // scale. Nobody waits for the 0.24 s this takes.
    const auto scale = row.localScale() * factor;
    engine::DOScale(row, scale, 0.12f).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
}

void RemoveFirst(std::u16string& list, char16_t letter) {
    // Removes one occurrence, so LEVEL without L becomes EVEL; a letter that is not in the list
    // changes nothing.
    if (auto pos = list.find(letter); pos != std::u16string::npos) list.erase(pos, 1);
}

TWDTile& MakeCell(engine::Transform& parent, float x) {
    auto& rt = engine::MakeUiElement("TWDTile", parent, {x, 0},
                                     {TargetWordDemonstrator::kCellSize, TargetWordDemonstrator::kCellSize});
    auto& cell = rt.gameObject().AddComponent<TWDTile>();
    // The three faces lie on top of each other and ShowStatusImage picks among them. WrongPlace
    // has no face, because the row never shows that status: a misplaced letter only affects the
    // hint pool.
    for (auto status : {TileStatus::None, TileStatus::Wrong, TileStatus::Correct}) {
        auto& face = engine::StretchToParent(
            engine::MakeUiElement("Status" + std::to_string(static_cast<int>(status)), rt, {0, 0}, {0, 0}));
        auto& image = face.gameObject().AddComponent<engine::Image>();
        image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 24));
        image.setType(engine::Image::Type::Sliced);
        // The faces must not catch touches meant for something else.
        image.setRaycastTarget(false);
        cell.tileStatusDetailList.push_back(TileStatusDetails{status, &face.gameObject()});
    }
    auto& label = engine::MakeLabel("Letter", rt, "", {0, 0},
                                    {TargetWordDemonstrator::kCellSize, TargetWordDemonstrator::kCellSize},
                                    kLetterFontSize, engine::Color::white());
    cell.text = &label;
    return cell;
}

} // namespace

// --- TWDTile ---

engine::RectTransform* TWDTile::RectTransform() {
    // Looked up on first use and then kept; the result is null if the transform is not a
    // RectTransform.
    if (!rect_) rect_ = dynamic_cast<engine::RectTransform*>(&transform());
    return rect_.Get();
}

void TWDTile::ChangeVisual(TileStatus tileStatus, char16_t character) {
    character_ = character;
    tileStatus_ = tileStatus;
    if (auto* label = text.Get()) {
        // The text is set even while the label is hidden; only the label's active state keeps the
        // letter from the player.
        label->gameObject().SetActive(tileStatus != TileStatus::None);
        // Character 0 means no letter and becomes an empty string, not a string holding a zero
        // character.
        label->setText(character == 0 ? std::string() : core::ToUtf8(std::u16string(1, character)));
        if (palette_) label->setColor(palette_->keyTextOnColor);
    }
    ShowStatusImage(tileStatusDetailList, tileStatus);
}

void TWDTile::SetTargetBoosterState(bool isActive) {
    if (auto* button = targetBoosterHintButton.Get()) button->SetActive(isActive);
}

void TWDTile::ApplyPalette(const KeyboardPalette& palette) {
    // The cell keeps its own copy, so ChangeVisual can colour the label later without relying on
    // the caller's palette still existing.
    palette_ = std::make_shared<const KeyboardPalette>(palette);
    for (const auto& d : tileStatusDetailList)
        if (auto* image = d.image.Get())
            if (auto* graphic = image->GetComponent<engine::Image>())
                graphic->setColor(palette.TargetCell(d.status));
    if (auto* label = text.Get()) label->setColor(palette.keyTextOnColor);
}

// --- StarDropPieceView ---

void StarDropPieceView::Drop(std::int32_t dropIndex, std::int32_t maxNumber,
                             std::shared_ptr<engine::Sprite> sprite) {
    auto* target = image.Get();
    if (!target) return;
    for (const auto& entry : _particleDetailsList) {
        // The first entry with this very sprite object supplies the sprite and the placement.
        // Without a match the image keeps what it has and is thrown all the same.
        if (entry.sprite != sprite) continue;
        target->setSprite(entry.sprite);
        auto* to = dynamic_cast<engine::RectTransform*>(&target->transform());
        if (auto* from = entry.rect.Get(); from && to) {
            to->SetAnchors(from->anchorMin(), from->anchorMax());
            to->setPivot(from->pivot());
            to->setSizeDelta(from->sizeDelta());
            to->setAnchoredPosition(from->anchoredPosition());
            to->setLocalPosition(from->localPosition());
        }
        break;
    }
    const float a = engine::Random::Range(0.3f, 1.0f);
    const float b = engine::Random::Range(6.0f, 8.0f);
    // Of three drops, the first has a share of 0.33 and goes right, while the others, with 0.67
    // and 1.0, go left. A maxNumber of zero or less gives 0, which avoids the division and throws
    // right.
    const double share = maxNumber > 0 ? static_cast<double>(dropIndex + 1) / maxNumber : 0.0;
    // Sideways speed lies between 1.5 and 5; with the default multiplier of 2.2, upward speed lies
    // between 13.2 and 17.6.
    throwDirection = {share < 0.51 ? a * 5.0f : -a * 5.0f, b * speedMultiplier};
    // Read after the placement above, since Update measures the fall from this world height.
    startHeight = target->transform().position().y;
    dropping = true;
}

void StarDropPieceView::Update() {
    auto* target = image.Get();
    if (!dropping || !target) return;
    const auto dt = static_cast<float>(engine::Time::deltaTime());
    auto& t = target->transform();
    const auto p = t.localPosition();
    // Per frame, as the throw was tuned.
    t.setLocalPosition({p.x + throwDirection.x, p.y + throwDirection.y, p.z});
    // With the defaults this takes 55 per second off the upward speed, so a throw starting at 13.2
    // turns downward after about 0.24 s.
    throwDirection.y -= gForce * dt * speedMultiplier;
    const float spin = 180.0f * dt;
    // Pieces thrown right turn by negative angles and the others by positive ones, half a turn per
    // second.
    t.setLocalRotationZ(t.localRotationZ() + (throwDirection.x > 0 ? -spin : spin));
    // The flag lets the fade start once, although this method goes on moving the piece until it is
    // destroyed.
    if (!fading && t.position().y < startHeight - 1.0f) {
        fading = true;
        auto* self = &gameObject();
        engine::DOFade(*target, 0.0f, kFadeSeconds).SetId(engine::TweenId(this)).OnComplete([self] {
            engine::Object::Destroy(*self);
        });
    }
}

void StarDropPieceView::OnDestroy() {
    // The fade writes to the image and its callback holds a raw pointer to the object, so the
    // tween must not outlive this component.
    engine::Tween::Kill(engine::TweenId(this));
}

// --- TargetWordDemonstrator ---

TargetWordDemonstrator::TargetWordDemonstrator(std::shared_ptr<core::SignalBus> signalBus,
                                               std::shared_ptr<ui::ThemeService> themeService,
                                               std::shared_ptr<ui::ThemeColorTable> colorTable,
                                               std::shared_ptr<foundation::ContentFolder> content)
    : signalBus_(std::move(signalBus)),
      theme_(std::make_unique<KeyboardTheme>(std::move(themeService), std::move(colorTable),
                                             std::move(content))) {
    // Recolours the cells that exist at the time of the change; cells made later take the current
    // palette in MakeCells.
    paletteChanged_ = theme_->OnPaletteChanged.Add([this](const KeyboardPalette& palette) {
        for (auto* cell : TwdTiles())
            cell->ApplyPalette(palette);
    });
    // A bus without the play signals (a row used on its own) gets no guesses.
    if (signalBus_->IsDeclared<AnswerUpdateSignal>())
        answerUpdate_ =
            signalBus_->Subscribe<AnswerUpdateSignal>(this, &TargetWordDemonstrator::OnAnswerUpdate);
}

TargetWordDemonstrator::~TargetWordDemonstrator() {
    EndLifetime();
}

void TargetWordDemonstrator::AttachView(engine::RectTransform& row) {
    row_ = &row;
    canvas_ = row.gameObject().GetComponent<engine::Canvas>();
    // Remembered for RevertCanvasForBooster. Attaching must come before SetCanvasForBooster, or
    // the raised order would be taken for the normal one.
    if (auto* canvas = canvas_.Get()) initialSortingOrder = canvas->sortingOrder();
    MakeCells();
}

const std::vector<TWDTile*> TargetWordDemonstrator::TwdTiles() const {
    std::vector<TWDTile*> out;
    // Destroyed cells are left out, so a position in this result can differ from the column; use
    // View to look up by column.
    for (const auto& ref : twdTiles)
        if (auto* cell = ref.Get()) out.push_back(cell);
    return out;
}

TWDTile* TargetWordDemonstrator::View(std::size_t i) const {
    return i < twdTiles.size() ? twdTiles[i].Get() : nullptr;
}

void TargetWordDemonstrator::MakeCells() {
    for (const auto& ref : twdTiles)
        if (auto* cell = ref.Get()) engine::Object::Destroy(cell->gameObject());
    twdTiles.clear();
    // Filled again below in the order of TwdTiles, because PlayShakeAnimation pairs the two lists
    // by index.
    initialPosList.clear();
    auto* row = row_.Get();
    if (!row) return;
    const float step = kCellSize + kCellGap;
    // Centres the row on x = 0: three cells with a step of 132 stand at -132, 0 and 132. The size
    // check keeps an empty row from wrapping around in the unsigned subtraction.
    const float first = -0.5f * step * static_cast<float>(cells_.size() > 0 ? cells_.size() - 1 : 0);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        auto& cell = MakeCell(*row, first + step * static_cast<float>(i));
        cell.Set(static_cast<std::int32_t>(i));
        cell.ApplyPalette(theme_->Palette());
        // Letters and statuses come from cells_, so a row attached in mid-game shows what has been
        // disclosed so far.
        cell.ChangeVisual(cells_[i].status, cells_[i].character);
        cell.SetStar(stars_[i]);
        twdTiles.emplace_back(&cell);
    }
    // Laid out by hand, so the resting positions are known at once.
    engine::Canvas::ForceUpdateCanvases();
    for (auto* cell : TwdTiles())
        initialPosList.push_back(cell->transform().position());
}

void TargetWordDemonstrator::PrepareShowCase(std::int32_t columnCount) {
    cells_.clear();
    stars_.clear();
    // cells_ and stars_ must stay equally long, since other methods index both with the same
    // column. A count of zero or less leaves the row empty.
    for (std::int32_t i = 0; i < columnCount; ++i) {
        cells_.push_back(TileDefinition{char16_t(0), TileStatus::None, i});
        stars_.push_back(false);
    }
    targetWord.clear();
    targetWordLetters.clear();
    orientedTargetWordLetters.clear();
    // Comes last, because it builds the cells from the lists filled above.
    MakeCells();
}

void TargetWordDemonstrator::ChangeVisual(std::size_t i, TileStatus status, char16_t character) {
    if (i >= cells_.size()) return;
    cells_[i].status = status;
    cells_[i].character = character;
    if (auto* cell = View(i)) cell->ChangeVisual(status, character);
}

void TargetWordDemonstrator::SetLetters(const std::u16string& word) {
    // A word longer than the row would leave letters without a cell.
    if (cells_.size() < word.size()) PrepareShowCase(static_cast<std::int32_t>(word.size()));
    // Set after the possible PrepareShowCase call, which clears all three strings.
    targetWord = word;
    targetWordLetters = word;
    orientedTargetWordLetters = word;
    // A word shorter than the row leaves character 0 in the spare cells: CAT in five columns fills
    // three and blanks two.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        ChangeVisual(i, TileStatus::None, i < word.size() ? word[i] : char16_t(0));
}

void TargetWordDemonstrator::DiscloseLetter(std::int32_t index, char16_t character, bool fireSignal) {
    if (index < 0 || index >= static_cast<std::int32_t>(cells_.size())) return;
    const auto i = static_cast<std::size_t>(index);
    // Without this check, a second answer with the same Correct letter would take another
    // occurrence from the lists. With two E in the word, guessing the first one twice would remove
    // both.
    if (cells_[i].status == TileStatus::Correct) return;
    ChangeVisual(i, TileStatus::Correct, character);
    RemoveLetter(character);
    // Sent after the cell and both lists are up to date, so a listener that asks the row sees the
    // new state.
    if (fireSignal) signalBus_->Fire(LetterDisclosed{TileDefinition{character, TileStatus::Correct, index}});
}

void TargetWordDemonstrator::RemoveLetter(char16_t letter) {
    RemoveFirst(orientedTargetWordLetters, letter);
    RemoveFirst(targetWordLetters, letter);
    // Runs after both removals, so the refill holds what is still to be found. With AB remaining
    // and a pool of A, disclosing A empties the pool, which then becomes B.
    if (orientedTargetWordLetters.empty()) orientedTargetWordLetters = targetWordLetters;
    if (targetWordLetters.empty()) SendCompletedNextFrame();
}

void TargetWordDemonstrator::SendCompletedNextFrame() {
    FireCompletedNextFrame(signalBus_, LifetimeToken()).Forget();
}

void TargetWordDemonstrator::OnAnswerUpdate(const AnswerUpdateSignal& signal) {
    // The row's own letters are public in the answer itself: its Correct letters are shown quietly.
    for (const auto& d : signal.TileDefinitions)
        if (d.status == TileStatus::Correct) DiscloseLetter(d.index, d.character, false);
    // Misplaced letters leave the pool but stay in the remaining letters. For CRANE, an answer
    // with C Correct and A WrongPlace leaves RANE to find and RNE in the pool.
    for (const auto& d : signal.TileDefinitions)
        if (d.status == TileStatus::WrongPlace) RemoveFirst(orientedTargetWordLetters, d.character);
    if (orientedTargetWordLetters.empty()) orientedTargetWordLetters = targetWordLetters;
}

TWDTile* TargetWordDemonstrator::GetTWDTileByChar(char16_t c) {
    // Searches the row's data from the left. The result is null both when no hidden cell holds the
    // letter and when the cell found is not on screen.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].character == c && cells_[i].status == TileStatus::None) return View(i);
    return nullptr;
}

void TargetWordDemonstrator::OnHintPieceReached(char16_t c) {
    auto* cell = GetTWDTileByChar(c);
    if (!cell) return;
    auto& t = cell->transform();
    // Animation only: a cell at scale 1 shrinks to 0.9 and returns within 0.2 s. The cell must
    // still be hidden at this point, or the lookup above would not find it.
    engine::DOScale(t, t.localScale().x - 0.1f, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetId(engine::TweenId(&t));
}

void TargetWordDemonstrator::DiscloseLetterByHint(char16_t character) {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // Opens the leftmost hidden cell with this letter and stops there, so of two hidden E one
        // stays hidden. A letter without a hidden cell sends no signal.
        if (cells_[i].character != character || cells_[i].status != TileStatus::None) continue;
        ChangeVisual(i, TileStatus::Correct, character);
        signalBus_->Fire(
            LetterDisclosed{TileDefinition{character, TileStatus::Correct, static_cast<std::int32_t>(i)}});
        return;
    }
}

std::optional<SubBoardButtonData> TargetWordDemonstrator::GetSubBoardButtonData() {
    std::vector<std::size_t> open;
    // Any status but Correct counts as open, including Wrong; columns marked in stars_ are passed
    // over.
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].status != TileStatus::Correct && !stars_[i]) open.push_back(i);
    if (open.empty()) return std::nullopt;
    const std::size_t i = foundation::GetRandom(open);
    SubBoardButtonData data;
    data.index = static_cast<std::int32_t>(i);
    // Without a cell on screen the position stays zero, while the index is still valid.
    if (auto* cell = View(i)) data.pos = cell->transform().position();
    return data;
}

TWDTile* TargetWordDemonstrator::GetSubBoardTile(std::int32_t index) {
    return index < 0 ? nullptr : View(static_cast<std::size_t>(index));
}

void TargetWordDemonstrator::SetTwdTiles() {
    // The signal waits for the next frame, so the loop below has revealed the row by then. The
    // letter lists are left alone, so IsCompleted stays false if letters were missed.
    SendCompletedNextFrame();
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].status != TileStatus::Correct)
            ChangeVisual(i, TileStatus::Wrong, i < targetWord.size() ? targetWord[i] : cells_[i].character);
}

core::Task<void> TargetWordDemonstrator::DoSuccessTween() {
    auto hops = HopCells(TwdTiles(), 0.1f, 0.05f);
    co_await hops;
    // Fetched after the wait, because the row may have been destroyed during the hops.
    if (auto* row = row_.Get()) PulseRow(*row, 1.3f);
}

core::Task<void> TargetWordDemonstrator::DoFailTween() {
    if (auto* row = row_.Get()) {
        const auto scale = row->localScale() * 0.9f;
        // Not awaited itself: it runs beside the move below, which takes the same 0.3 s.
        engine::DOScale(*row, scale, 0.3f).SetEase(engine::Ease::InOutSine);
        auto move = Await(engine::DOAnchorPosY(*row, 640.0f, 0.3f).SetEase(engine::Ease::InOutSine));
        co_await move;
    }
    auto hops = HopCells(TwdTiles(), 0.15f, 0.1f);
    co_await hops;
    // Works from the reduced scale: a row that began at 1 is now at 0.9, grows to 1.08 and returns
    // to 0.9.
    if (auto* row = row_.Get()) PulseRow(*row, 1.2f);
}

core::Task<void> TargetWordDemonstrator::DoTargetBoosterTween() {
    auto* row = row_.Get();
    if (!row) co_return;
    // The move is relative and the scale multiplies the current one, so each call adds up. Pair it
    // with ResetTargetBoosterTween, which moves back by the same 100.
    engine::DOLocalMoveY(*row, 100.0f, 0.12f).SetRelative().SetEase(engine::Ease::InOutSine);
    const auto scale = row->localScale() * 1.5f;
    auto grow = Await(engine::DOScale(*row, scale, 0.12f).SetEase(engine::Ease::InOutSine));
    co_await grow;
}

core::Task<void> TargetWordDemonstrator::ResetTargetBoosterTween() {
    auto* row = row_.Get();
    if (!row) co_return;
    engine::DOLocalMoveY(*row, -100.0f, 0.12f).SetRelative().SetEase(engine::Ease::InOutSine);
    // Returns to a scale of exactly 1, whatever the scale was before.
    auto shrink =
        Await(engine::DOScale(*row, engine::Vector3{1, 1, 1}, 0.12f).SetEase(engine::Ease::InOutSine));
    co_await shrink;
}

void TargetWordDemonstrator::TryEnableTargetBoosterStates() {
    for (auto* cell : TwdTiles()) {
        const auto s = cell->GetTileStatus();
        // Cells with another status have their button switched off, not left as it was.
        cell->SetTargetBoosterState(s == TileStatus::Wrong || s == TileStatus::None);
    }
}

void TargetWordDemonstrator::DisableTargetBoosterStates() {
    for (auto* cell : TwdTiles())
        cell->SetTargetBoosterState(false);
}

void TargetWordDemonstrator::SetCanvasForBooster() {
    if (auto* canvas = canvas_.Get()) {
        // A nested canvas follows its parent's sorting unless this is on, so the order and layer
        // below depend on it.
        canvas->setOverrideSorting(true);
        canvas->setSortingOrder(101);
        canvas->setSortingLayerName("Booster");
    }
}

void TargetWordDemonstrator::RevertCanvasForBooster() {
    if (auto* canvas = canvas_.Get()) {
        canvas->setOverrideSorting(false);
        canvas->setSortingOrder(initialSortingOrder);
        canvas->setSortingLayerName("UI");
    }
}

void TargetWordDemonstrator::PlayShakeAnimation() {
    const auto cells = TwdTiles();
    for (std::size_t i = 0; i < cells.size() && i < initialPosList.size(); ++i) {
        auto* t = &cells[i]->transform();
        // Hops, hint pulses and earlier shakes use this same id, so all of them stop here. Putting
        // the cell back at its resting position keeps repeated shakes from adding up to a drift.
        engine::Tween::Kill(engine::TweenId(t));
        t->setPosition(initialPosList[i]);
        const auto home = initialPosList[i];
        engine::DOShakePosition(*t, 0.2f, 8.0f, 15, 90, false, true)
            .SetId(engine::TweenId(t))
            .OnComplete([t, home] { engine::DOMove(*t, home, 0.05f).SetId(engine::TweenId(t)); });
    }
}

engine::RectTransform& BuildTargetWordRow(engine::Transform& parent, core::DiContainer& container) {
    auto row = container.Resolve<TargetWordDemonstrator>();
    auto& rt =
        engine::MakeUiElement("TargetWordRow", parent, {0, 0}, {0, TargetWordDemonstrator::kRowHeight});
    // The anchors span the parent's top edge, so the width of 0 given above means no difference
    // from the parent's width.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.setPivot({0.5f, 1});
    rt.setAnchoredPosition({0, 0});
    // Must exist before AttachView, which looks the canvas up once and keeps it.
    rt.gameObject().AddComponent<engine::Canvas>();
    row->AttachView(rt);
    return rt;
}

} // namespace board
