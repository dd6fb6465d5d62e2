#pragma once
// Every hint ends here: HintButtonClickSignal picks a letter (a random one of the target row's hint
// pool, or the letter at the given position), the keyboard marks it correct, the row takes it off its
// remaining letters, and a flying letter goes from its key to the row's first hidden cell of that
// letter, which it discloses on landing. The arrow and the hammer deliver their hits the same way.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "core/IDisposable.h"
#include "core/di/Lifecycle.h"
#include "core/events/Subscription.h"
#include "core/signals/SignalBus.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace board {
class KeyboardHandler;
class KeyboardTextTile;
class TargetWordDemonstrator;
struct HintButtonClickSignal;
} // namespace board
namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine
namespace level {
class LevelService;
}
namespace ui {
class SoundService;
}

namespace boosters {

// A flying hint letter (pooled).
class HintFlowPiece : public engine::Component {
public:
    engine::ObjectRef<engine::Text> character;
    engine::ObjectRef<engine::Image> visual;

    void SetCharacter(char16_t c);
};

// Flies hint letters over the level canvas.
class HintFlowHandler {
public:
    static constexpr float kFlightSeconds = 0.6f;

    // Where the pieces fly (the level canvas).
    void SetCanvas(engine::GameObject& canvas) { canvas_ = &canvas; }
    void SpawnHintFlowPiece(engine::Vector3 from, engine::Vector3 to, char16_t character,
                            std::function<void()> onKorvelReach);
    std::size_t PiecesInFlight() const;

private:
    HintFlowPiece& Take();

    engine::ObjectRef<engine::GameObject> canvas_; // its transform may be replaced by a rect
    std::vector<engine::ObjectRef<HintFlowPiece>> pool_;
};

class HintButtonHandler : public core::IInitializable, public core::IDisposable {
public:
    // Without the row or the keyboard (a level played against stand-ins) no hint is delivered.
    using Inject = core::Deps<core::SignalBus, core::Optional<board::TargetWordDemonstrator>,
                              core::Optional<board::KeyboardHandler>, HintFlowHandler, core::Optional<level::LevelService>,
                              core::Optional<ui::SoundService>>;
    HintButtonHandler(std::shared_ptr<core::SignalBus> signalBus,
                      std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator,
                      std::shared_ptr<board::KeyboardHandler> keyboardHandler,
                      std::shared_ptr<HintFlowHandler> hintFlowHandler,
                      std::shared_ptr<level::LevelService> levelService,
                      std::shared_ptr<ui::SoundService> soundService);

    void Initialize() override;
    void Dispose() override;

    // -1: a random letter of the hint pool; otherwise the letter at that position of the target word.
    void GiveHint(std::int32_t overwrittenIndex);
    // Marks `c` correct on the keyboard, takes it off the row and flies it to its cell.
    void DeliverLetter(char16_t c);
    // An arrow or hammer hit on a letter key: every hidden occurrence of its letter is delivered; an
    // absent untried letter turns its key grey (and is kept in the level's save through LetterDisclosed).
    void ActivateKey(board::KeyboardTextTile& key);

private:
    void OnHintButtonClicked(const board::HintButtonClickSignal& signal);
    void PlaySound(const char* name);

    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator;
    std::shared_ptr<board::KeyboardHandler> _keyboardHandler;
    std::shared_ptr<HintFlowHandler> _hintFlowHandler;
    std::shared_ptr<level::LevelService> _levelService;
    std::shared_ptr<ui::SoundService> SoundService;
    core::Subscription hintClicked_;
};

} // namespace boosters
