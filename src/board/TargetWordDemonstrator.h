#pragma once
// The target-word row above the board: one hidden cell per letter of the target word. A scored row
// (AnswerUpdateSignal) discloses its Correct letters, hints and boosters disclose letters too; when none
// is left the row announces it (TWDCompletedSignal, one frame later). It keeps the remaining letters and
// the hint pool (the remaining letters less those the player has seen in a wrong place). The row's state
// lives here; BuildTargetWordRow gives it its cells on screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardPorts.h"
#include "board/TileStatusDetails.h"
#include "core/di/Inject.h"
#include "core/di/ServiceLifetime.h"
#include "core/events/Event.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/root/ContentFolder.h"
#include "level/TileDefinition.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeService.h"

namespace core {
class DiContainer;
}
namespace engine {
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace board {

class KeyboardTheme;
struct AnswerUpdateSignal;
struct KeyboardPalette;

// One cell of the row.
class TWDTile : public engine::Component {
public:
    // Set by the template.
    std::vector<TileStatusDetails> tileStatusDetailList;
    engine::ObjectRef<engine::Text> text;
    engine::ObjectRef<engine::GameObject> targetBoosterHintButton; // optional

    char16_t Character() const { return character_; }
    TileStatus GetTileStatus() const { return tileStatus_; }
    engine::RectTransform* RectTransform();
    bool HasStar() const { return hasStar; }
    std::int32_t Index() const { return index; }
    void Set(std::int32_t i) { index = i; }
    // Shows the letter unless the status is None; shows exactly the status's image.
    void ChangeVisual(TileStatus tileStatus, char16_t character);
    void SetTargetBoosterState(bool isActive);
    void SetStar(bool star) { hasStar = star; }
    void ApplyPalette(const KeyboardPalette& palette);

private:
    char16_t character_ = 0;
    TileStatus tileStatus_ = TileStatus::None;
    engine::ObjectRef<engine::RectTransform> rect_;
    std::int32_t index = 0;
    bool hasStar = false;
    std::shared_ptr<const KeyboardPalette> palette_;
};

// A star piece of the star chest falling from a target-row cell: thrown sideways and up, it falls
// under its own gravity, spinning, and fades out once it has dropped below its start.
class StarDropPieceView : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.35f;

    struct ParticleDetails {
        std::shared_ptr<engine::Sprite> sprite;
        engine::ObjectRef<engine::RectTransform> rect; // position, anchors, pivot and size to copy
    };

    // Set by the template.
    engine::ObjectRef<engine::Image> image;
    std::vector<ParticleDetails> _particleDetailsList;
    float gForce = 25.0f;
    float speedMultiplier = 2.2f;

    // The piece of `sprite`, thrown right for the first half of the drops and left for the rest.
    void Drop(std::int32_t dropIndex, std::int32_t maxNumber, std::shared_ptr<engine::Sprite> sprite);

    bool IsDropping() const { return dropping; }
    bool IsFading() const { return fading; }
    engine::Vector2 ThrowDirection() const { return throwDirection; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float startHeight = 0;
    bool dropping = false;
    engine::Vector2 throwDirection{};
    bool fading = false;
};

struct SubBoardButtonData {
    engine::Vector3 pos{};
    std::int32_t index = 0;
};

class TargetWordDemonstrator : public ITargetWordDemonstrator, public core::ServiceLifetime {
public:
    static constexpr float kCellSize = 120.0f;
    static constexpr float kCellGap = 12.0f;
    static constexpr float kRowHeight = 140.0f;

    using Inject = core::Deps<core::SignalBus, core::Optional<ui::ThemeService>,
                              core::Optional<ui::ThemeColorTable>, core::Optional<foundation::ContentFolder>>;
    explicit TargetWordDemonstrator(std::shared_ptr<core::SignalBus> signalBus,
                                    std::shared_ptr<ui::ThemeService> themeService = nullptr,
                                    std::shared_ptr<ui::ThemeColorTable> colorTable = nullptr,
                                    std::shared_ptr<foundation::ContentFolder> content = nullptr);
    ~TargetWordDemonstrator() override;
    TargetWordDemonstrator(const TargetWordDemonstrator&) = delete;
    TargetWordDemonstrator& operator=(const TargetWordDemonstrator&) = delete;

    // The row's cells go under `row` from now on (made again by the next PrepareShowCase, and at once
    // for a row already prepared).
    void AttachView(engine::RectTransform& row);

    void PrepareShowCase(std::int32_t columnCount) override;
    // Every cell takes its letter hidden; both letter lists become the word's letters.
    void SetLetters(const std::u16string& targetWord) override;
    // Shows `character` at `index` as Correct unless it already is; sends LetterDisclosed when asked.
    void DiscloseLetter(std::int32_t index, char16_t character, bool fireSignal) override;
    // Takes one occurrence out of both lists; refills the pool when it runs empty; announces completion
    // (next frame) whenever the remaining letters are left empty.
    void RemoveLetter(char16_t letter);
    // The first hidden cell holding `c`.
    TWDTile* GetTWDTileByChar(char16_t c);
    void OnHintPieceReached(char16_t c);
    void DiscloseLetterByHint(char16_t character);
    std::optional<SubBoardButtonData> GetSubBoardButtonData();
    TWDTile* GetSubBoardTile(std::int32_t index);
    // The lost-level reveal: missed letters shown as Wrong; completion announced next frame.
    void SetTwdTiles();

    core::Task<void> DoSuccessTween() override;
    core::Task<void> DoFailTween();
    core::Task<void> DoTargetBoosterTween();
    core::Task<void> ResetTargetBoosterTween();
    void TryEnableTargetBoosterStates();
    void DisableTargetBoosterStates();
    void SetCanvasForBooster();
    void RevertCanvasForBooster();
    void PlayShakeAnimation();

    const std::u16string& TargetWord() const { return targetWord; }
    const std::vector<TWDTile*> TwdTiles() const;
    const std::u16string& TargetWordLetters() const { return targetWordLetters; }
    const std::u16string& OrientedTargetWordLetters() const { return orientedTargetWordLetters; }
    // Same as TargetWordLetters.
    const std::u16string& LettersToFind() const { return targetWordLetters; }
    // The row's state per position (character, status, index), with or without cells on screen.
    const std::vector<level::TileDefinition>& Cells() const { return cells_; }
    // A word was set and every letter is disclosed.
    bool IsCompleted() const { return !targetWord.empty() && targetWordLetters.empty(); }

private:
    void OnAnswerUpdate(const AnswerUpdateSignal& signal);
    void ChangeVisual(std::size_t i, TileStatus status, char16_t character);
    void MakeCells();
    void SendCompletedNextFrame();
    TWDTile* View(std::size_t i) const;

    std::shared_ptr<core::SignalBus> signalBus_;
    std::unique_ptr<KeyboardTheme> theme_;
    core::Subscription paletteChanged_;
    std::u16string targetWord;
    std::vector<level::TileDefinition> cells_;
    std::vector<bool> stars_;
    std::vector<engine::ObjectRef<TWDTile>> twdTiles;
    std::u16string targetWordLetters;
    std::u16string orientedTargetWordLetters;
    std::vector<engine::Vector3> initialPosList;
    engine::ObjectRef<engine::RectTransform> row_;
    engine::ObjectRef<engine::Canvas> canvas_;
    int initialSortingOrder = 0;
    core::Subscription answerUpdate_;
};

// Makes the target-word row visible under `parent` (a canvas element; reference pixels): a strip
// anchored to the top edge of `parent`, as wide as it and kRowHeight tall, with its own canvas so
// boosters can raise it. Resolves the scene's TargetWordDemonstrator from `container`. Call once.
engine::RectTransform& BuildTargetWordRow(engine::Transform& parent, core::DiContainer& container);

} // namespace board
