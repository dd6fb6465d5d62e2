#pragma once
// One cell of a board row: a background sprite, the letter and one status image per letter state.
// Typed letters pop, answered letters flip to their result, refused input shakes the cell.
#include <functional>
#include <vector>

#include "board/TileStatusDetails.h"
#include "core/tasks/Task.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
} // namespace engine

namespace board {

class BoardTilePool;
struct BoardPalette;

class BoardTile : public engine::Component {
public:
    static constexpr float kShakeDuration = 0.2f;
    static constexpr float kShakeStrength = 0.08f;
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopDuration = 0.25f;
    static constexpr float kFlipHalfDuration = 0.1f;

    // Set by the template.
    engine::ObjectRef<engine::SpriteRenderer> sprite;
    engine::ObjectRef<engine::TextMesh> text;
    engine::Color inputColor = engine::Color::black();
    std::vector<TileStatusDetails> tileStatusDetails;

    char16_t GetCharacter() const { return character_; }
    void SetCharacter(char16_t character);
    TileStatus GetTileStatus() const { return tileStatus_; }
    void SetTileStatus(TileStatus status);
    const TileStatusDetails* ShownDetails() const { return shown_; }

    // The background's world size.
    float Width() const;
    float Height() const;

    void Shake();
    // Pop: 1.2 times bigger at once, back to the resting scale.
    void DoTextEnterTween();
    // Flip: grows, runs `callBack` at the peak, shrinks back.
    void DoCheckAnswerTween(float delay, std::function<void()> callBack);
    // Hidden until `delay` has passed, then shown and popped at the end of that frame.
    core::Task<void> DoShowAnimation(float delay);

    void OnDespawned();
    void OnSpawned(BoardTilePool* pool);
    // Back to its pool (destroyed when it has none).
    void Dispose();

    // The status images' and typed letter's colours.
    void ApplyPalette(const BoardPalette& palette);

    engine::Vector3 RestingPosition() const { return restingPosition_; }
    engine::Vector3 RestingScale() const { return restingScale_; }
    // Placed by its row: the position a shake returns to.
    void SetRestingPosition(engine::Vector3 position);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateView();
    void KillTweens();

    const TileStatusDetails* shown_ = nullptr;
    BoardTilePool* pool_ = nullptr;
    engine::Vector3 restingPosition_{};
    engine::Vector3 restingScale_{1, 1, 1};
    bool restRecorded_ = false;
    char16_t character_ = 0;
    TileStatus tileStatus_ = TileStatus::None;
};

} // namespace board
