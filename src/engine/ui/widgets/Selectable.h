#pragma once
// The base of the interactive widgets: an interactable flag and a colour tint of a target graphic
// that follows the widget's state (normal, highlighted while the pointer is over it, pressed,
// selected, disabled). A widget is interactable when its own flag is set and every canvas group
// above allows interaction. The tint multiplies the graphic's own colour; the graphic may be
// recoloured at any time (a theme, a tween) and the tint still applies on top.
#include "engine/input/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    // Unscaled seconds a tint change takes.
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public input::IPointerDownHandler,
                   public input::IPointerUpHandler,
                   public input::IPointerEnterHandler,
                   public input::IPointerExitHandler,
                   public input::ISelectHandler,
                   public input::IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // The own flag and every canvas group above.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    // The graphic the tint applies to; the graphic on the same object when none is set at Awake.
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void setTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void setTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors);

    SelectionState currentSelectionState() const;
    bool IsPressed() const;
    bool IsHighlighted() const;
    // Makes this the event system's selected object.
    virtual void Select();

    void OnPointerDown(input::PointerEventData& eventData) override;
    void OnPointerUp(input::PointerEventData& eventData) override;
    void OnPointerEnter(input::PointerEventData& eventData) override;
    void OnPointerExit(input::PointerEventData& eventData) override;
    void OnSelect(input::BaseEventData& eventData) override;
    void OnDeselect(input::BaseEventData& eventData) override;

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows canvas-group changes and advances the tint fade. Derived widgets that override it
    // call it first.
    void Update() override;

    // Moves the look to a state; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();

private:
    void StartTint(Color target, bool instant);
    void ApplyTint();
    void RestoreGraphic();
    double UnscaledDelta() const;

    bool interactable_ = true;
    ObjectRef<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    SelectionState lastState_ = SelectionState::Normal;
    bool stateShown_ = false;

    // Tint: the graphic's own colour, what we last wrote, and a fade between two multipliers.
    Color ownColor_;
    Color lastWritten_;
    bool haveOwnColor_ = false;
    Color tint_{1, 1, 1, 1};
    Color tintFrom_{1, 1, 1, 1};
    Color tintTo_{1, 1, 1, 1};
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
};

} // namespace engine
