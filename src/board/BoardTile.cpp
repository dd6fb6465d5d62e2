/*
 * Draws one cell from its letter and status and animates it around a recorded resting position and
 * scale. Each change of letter, status or palette goes through UpdateView, so image, text and
 * colour stay in step. All tweens carry the cell's own id, which lets KillTweens find them before
 * a new scale tween, on return to the pool and on destruction.
 */
#include "board/BoardTile.h"

#include "board/BoardTheme.h"
#include "board/BoardTilePool.h"
#include "core/tasks/Waits.h"
#include "core/text/Utf16.h"
#include "engine/scene/GameObject.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace board {

namespace {
// None counts as a result too. CurrentRow and Selected do not, so letters in those states take
// inputColor instead of white.
bool ShowsResult(TileStatus status) {
    return status == TileStatus::None || status == TileStatus::Wrong || status == TileStatus::Correct ||
           status == TileStatus::WrongPlace;
}
} // namespace

void BoardTile::SetCharacter(char16_t character) {
    character_ = character;
    UpdateView();
}

void BoardTile::SetTileStatus(TileStatus status) {
    tileStatus_ = status;
    UpdateView();
}

void BoardTile::UpdateView() {
    shown_ = ShowStatusImage(tileStatusDetails, tileStatus_);
    if (auto* label = text.Get()) {
        // Zero means no letter; it must become an empty string, not a string holding a null
        // character.
        label->setText(character_ == 0 ? std::string() : core::ToUtf8(std::u16string(1, character_)));
        label->setColor(ShowsResult(tileStatus_) ? engine::Color::white() : inputColor);
    }
}

float BoardTile::Width() const {
    const auto* s = sprite.Get();
    return s ? s->bounds().size().x : 0.0f;
}

float BoardTile::Height() const {
    const auto* s = sprite.Get();
    return s ? s->bounds().size().y : 0.0f;
}

// Also marks the rest as recorded, so a Start that runs later does not replace this position with
// wherever the cell is by then.
void BoardTile::SetRestingPosition(engine::Vector3 position) {
    restingPosition_ = position;
    restRecorded_ = true;
    transform().setLocalPosition(position);
}

void BoardTile::Start() {
    if (restRecorded_) return;
    restRecorded_ = true;
    restingPosition_ = transform().localPosition();
    restingScale_ = transform().localScale();
}

void BoardTile::OnDestroy() {
    KillTweens();
}

void BoardTile::KillTweens() {
    engine::Tween::Kill(engine::TweenId(this), true);
}

void BoardTile::Shake() {
    auto* t = &transform();
    const auto rest = restingPosition_;
    // Each shake ends with a short move to the recorded rest, not to where the shake began, so
    // overlapping shakes do not shift the cell for good.
    engine::DOShakePosition(*t, kShakeDuration, kShakeStrength, 15, 90, false, true)
        .SetId(engine::TweenId(this))
        .OnComplete([t, rest, this] { engine::DOLocalMove(*t, rest, 0.05f).SetId(engine::TweenId(this)); });
}

void BoardTile::DoTextEnterTween() {
    KillTweens();
    auto* t = &transform();
    const auto rest = restingScale_;
    // Resting at scale 1, the cell jumps to 1.2 and eases back to 1 over 0.25 seconds.
    t->setLocalScale(t->localScale() * kPopScale);
    engine::DOScale(*t, rest, kPopDuration)
        .SetEase(engine::Ease::OutBack)
        .SetId(engine::TweenId(this))
        .OnComplete([t, rest] { t->setLocalScale(rest); });
}

void BoardTile::DoCheckAnswerTween(float delay, std::function<void()> callBack) {
    KillTweens();
    auto* t = &transform();
    const auto rest = restingScale_;
    // With a delay of 0.3 the cell peaks and runs the callback at about 0.4 seconds and is back at
    // rest at 0.5.
    engine::Sequence::Create()
        .Append(engine::DOScale(*t, rest * kPopScale, kFlipHalfDuration).SetEase(engine::Ease::InOutFlash))
        .AppendCallback(std::move(callBack))
        .Append(engine::DOScale(*t, rest, kFlipHalfDuration).SetEase(engine::Ease::InOutFlash))
        .SetDelay(delay)
        .SetId(engine::TweenId(this))
        .SetTarget(engine::TweenTarget(t));
}

// Does not hide the cell itself; the caller must have switched it off. The token is checked after
// each wait because the cell may have been destroyed meanwhile.
core::Task<void> BoardTile::DoShowAnimation(float delay) {
    const auto token = GetCancellationTokenOnDestroy();
    co_await core::Tasks::Delay(delay, token);
    if (token.IsCancellationRequested()) co_return;
    gameObject().SetActive(true);
    co_await core::Tasks::WaitForEndOfFrame(token);
    if (token.IsCancellationRequested()) co_return;
    DoTextEnterTween();
}

void BoardTile::OnDespawned() {
    KillTweens();
    gameObject().SetActive(false);
}

void BoardTile::OnSpawned(BoardTilePool* pool) {
    pool_ = pool;
    // Taken as the scale later pops return to, so the cell must not be in mid-tween here.
    restingScale_ = transform().localScale();
    gameObject().SetActive(true);
}

void BoardTile::Dispose() {
    if (pool_)
        pool_->Despawn(*this);
    else
        engine::Object::Destroy(&gameObject());
}

void BoardTile::ApplyPalette(const BoardPalette& palette) {
    for (const auto& d : tileStatusDetails)
        if (auto* image = d.image.Get())
            if (auto* r = image->GetComponent<engine::SpriteRenderer>()) r->setColor(palette.Of(d.status));
    if (auto* background = sprite.Get()) background->setColor(palette.fill);
    // Must be set before UpdateView, which colours the letter with it.
    inputColor = palette.input;
    UpdateView();
}

} // namespace board
