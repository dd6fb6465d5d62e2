/*
 * Turns a hint request into a letter that flies from its keyboard key to the target row. A click
 * signal or a direct call reaches GiveHint, which chooses the letter, while ActivateKey takes the
 * letter from the key that was hit; both hand it to DeliverLetter. There the keyboard and the
 * row's remaining letters change at once, but the cell is disclosed only when the flight's
 * callback runs. Flights use pooled pieces on one canvas.
 */
#include "boosters/HintDelivery.h"

#include <string>

#include "board/BoardSignals.h"
#include "board/TargetWordDemonstrator.h"
#include "board/keyboard/KeyboardHandler.h"
#include "board/keyboard/KeyboardTile.h"
#include "core/log/Log.h"
#include "core/text/Utf16.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "level/ILevelHandler.h"
#include "level/LevelService.h"
#include "ui/audio/SoundService.h"

namespace boosters {

using level::TileDefinition;
using level::TileStatus;

void HintFlowPiece::SetCharacter(char16_t c) {
    if (auto* text = character.Get()) text->setText(core::ToUtf8(std::u16string(1, c)));
}

// Reuses the first inactive piece and builds a new one only when none is free, so simultaneous
// flights don't share a piece. References whose object is gone are skipped. Needs canvas_ to be
// set, which SpawnHintFlowPiece checks beforehand.
HintFlowPiece& HintFlowHandler::Take() {
    for (auto& ref : pool_)
        if (ref && !ref->gameObject().activeSelf()) return *ref;
    auto& rt = engine::MakeUiElement("HintFlowPiece", canvas_->transform(), {0, 0}, {120, 120});
    auto& piece = rt.gameObject().AddComponent<HintFlowPiece>();
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(120, 120, 24));
    image.setColor(engine::Color::FromBytes(0x6A, 0xAA, 0x64));
    // Image and label both ignore raycasts, so a piece crossing the keyboard doesn't swallow taps.
    image.setRaycastTarget(false);
    piece.visual = &image;
    auto& text = engine::MakeLabel("Character", rt, "", {0, 0}, {120, 120}, 64, engine::Color::white());
    text.setRaycastTarget(false);
    piece.character = &text;
    pool_.emplace_back(&piece);
    return piece;
}

std::size_t HintFlowHandler::PiecesInFlight() const {
    std::size_t n = 0;
    for (const auto& ref : pool_)
        if (ref && ref->gameObject().activeSelf()) ++n;
    return n;
}

void HintFlowHandler::SpawnHintFlowPiece(engine::Vector3 from, engine::Vector3 to, char16_t character,
                                         std::function<void()> onKorvelReach) {
    if (!canvas_) {
        // Without a canvas the letter lands at once.
        if (onKorvelReach) onKorvelReach();
        return;
    }
    auto& piece = Take();
    piece.gameObject().SetActive(true);
    piece.SetCharacter(character);
    auto& t = piece.transform();
    t.SetAsLastSibling();
    // A reused piece still has the position and the 0.67 scale of its last landing, so both are
    // set anew before the tweens start.
    t.setPosition(from);
    t.setLocalScale({1.5f, 1.5f, 1});
    // The landing tests an ObjectRef because the piece may be destroyed before then; onKorvelReach
    // doesn't depend on that test. The piece is switched off first, so a flight started from the
    // callback can already reuse it.
    engine::ObjectRef<HintFlowPiece> ref(&piece);
    engine::DOScale(t, 0.67f, kFlightSeconds).SetEase(engine::Ease::InSine);
    engine::DOMove(t, to, kFlightSeconds)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([ref, onKorvelReach = std::move(onKorvelReach)] {
            if (ref) ref->gameObject().SetActive(false);
            if (onKorvelReach) onKorvelReach();
        });
}

HintButtonHandler::HintButtonHandler(std::shared_ptr<core::SignalBus> signalBus,
                                     std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator_,
                                     std::shared_ptr<board::KeyboardHandler> keyboardHandler,
                                     std::shared_ptr<HintFlowHandler> hintFlowHandler,
                                     std::shared_ptr<level::LevelService> levelService,
                                     std::shared_ptr<ui::SoundService> soundService)
    : _signalBus(std::move(signalBus)), targetWordDemonstrator(std::move(targetWordDemonstrator_)),
      _keyboardHandler(std::move(keyboardHandler)), _hintFlowHandler(std::move(hintFlowHandler)),
      _levelService(std::move(levelService)), SoundService(std::move(soundService)) {}

void HintButtonHandler::Initialize() {
    hintClicked_ = _signalBus->Subscribe<board::HintButtonClickSignal>(this, &HintButtonHandler::OnHintButtonClicked);
}

void HintButtonHandler::Dispose() {
    hintClicked_.Reset();
}

void HintButtonHandler::OnHintButtonClicked(const board::HintButtonClickSignal& signal) {
    GiveHint(signal.overwrittenIndex);
}

void HintButtonHandler::PlaySound(const char* name) {
    if (SoundService) SoundService->Play(name);
}

void HintButtonHandler::GiveHint(std::int32_t overwrittenIndex) {
    if (!targetWordDemonstrator || !_keyboardHandler) return;
    // An empty target word is set through the level handler before the pool and the word are read,
    // so the choice below works on the new word.
    if (targetWordDemonstrator->TargetWord().empty() && _levelService)
        if (auto* handler = _levelService->CurrentLevelHandler.Get()) handler->SetTargetWord();
    const auto& pool = targetWordDemonstrator->OrientedTargetWordLetters();
    const auto& word = targetWordDemonstrator->TargetWord();
    if (pool.empty()) {
        core::Log::Info("No hidden letter left for a hint");
        return;
    }
    // The random pick stands only for index -1. An empty pool has already ended the call, even
    // when a position was given.
    char16_t c = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    // Positions count from 0: with the word CRANE, 2 gives A, while 5 or -2 delivers nothing.
    if (overwrittenIndex != -1) {
        if (overwrittenIndex < 0 || overwrittenIndex >= static_cast<std::int32_t>(word.size())) return;
        c = word[static_cast<std::size_t>(overwrittenIndex)];
    }
    // Only a letter still hidden can be delivered.
    if (targetWordDemonstrator->LettersToFind().find(c) == std::u16string::npos) return;
    DeliverLetter(c);
}

// Handles one occurrence per call. The letter leaves the remaining ones before the flight starts,
// so a second hint during the flight no longer counts it as hidden.
void HintButtonHandler::DeliverLetter(char16_t c) {
    if (!targetWordDemonstrator || !_keyboardHandler) return;
    _keyboardHandler->UpdateTextTiles({TileDefinition{c, TileStatus::Correct, 0}});
    engine::Vector3 from{};
    for (auto* key : _keyboardHandler->TextTiles())
        if (key->Letter() == c) from = key->transform().position();
    auto* cell = targetWordDemonstrator->GetTWDTileByChar(c);
    // Without a matching cell the piece flies on the spot over its key, and the landing callback
    // still runs.
    const engine::Vector3 to = cell ? cell->transform().position() : from;
    targetWordDemonstrator->RemoveLetter(c);
    PlaySound("HintUse");
    // The callback holds its own shared pointers to the row and the sound service, so both outlive
    // the flight even if this handler is gone.
    auto row = targetWordDemonstrator;
    auto sound = SoundService;
    _hintFlowHandler->SpawnHintFlowPiece(from, to, c, [row, sound, c] {
        if (sound) sound->Play("HintReach");
        row->OnHintPieceReached(c);
        row->DiscloseLetterByHint(c);
    });
}

void HintButtonHandler::ActivateKey(board::KeyboardTextTile& key) {
    if (!targetWordDemonstrator || !_keyboardHandler) return;
    const char16_t c = key.Letter();
    // A copy, because DeliverLetter takes letters off the row while the loop runs. With ABA
    // remaining, a hit on A delivers twice, once for each A in the copy.
    const std::u16string remaining = targetWordDemonstrator->LettersToFind();
    if (remaining.find(c) != std::u16string::npos) {
        for (char16_t r : remaining) {
            if (r != c) continue;
            key.UpdateStatus(TileStatus::Correct);
            DeliverLetter(c);
        }
        return;
    }
    // Only an untried key turns wrong, so hitting it again neither notifies the keyboard nor fires
    // LetterDisclosed a second time.
    if (key.CurrentStatus() == TileStatus::None) {
        key.UpdateStatus(TileStatus::Wrong);
        _keyboardHandler->KeyboardStateChanged();
        _signalBus->TryFire(board::LetterDisclosed{TileDefinition{c, TileStatus::Wrong, 0}});
    }
}

} // namespace boosters
