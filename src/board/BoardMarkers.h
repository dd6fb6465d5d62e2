#pragma once
// Small scene pieces of the board: a row's marker, the level scene's gameplay marker, and the
// second-chance popup's touch area that lets the player peek at the board behind it.
#include <string>

#include "engine/input/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class CanvasGroup;
class SpriteRenderer;
} // namespace engine

namespace board {

class RowBullet : public engine::Component {
public:
    static constexpr engine::Color kActiveColor = engine::Color::FromBytes(38, 158, 50, 255);
    static constexpr engine::Color kInactiveColor = engine::Color::FromBytes(255, 255, 255, 180);

    // Colours the marker's sprite (found on its object).
    void SetActive(bool isActive);
};

// Marks the level scene's gameplay objects; it does nothing itself.
class GameplayAgent : public engine::Component {};

// While a finger rests on it for more than 0.1 s, the popup's tweens carrying `tweenId` pause and its
// canvas group turns transparent; lifting the finger brings both back.
class SecondChanceBoardViewHandler : public engine::Component,
                                     public engine::input::IPointerDownHandler,
                                     public engine::input::IPointerUpHandler {
public:
    static constexpr float kPeekDelay = 0.1f;

    std::string tweenId = "secondchancepopup";
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;

    void OnPointerDown(engine::input::PointerEventData& eventData) override;
    void OnPointerUp(engine::input::PointerEventData& eventData) override;
    bool IsPeeking() const { return peeking_; }

protected:
    void Update() override;

private:
    float timer_ = 0;
    bool down_ = false;
    bool peeking_ = false;
};

} // namespace board
