/*
 * Turns pointer, selection and interactable changes into one visual state and fades a colour
 * multiplier on the target graphic towards that state's colour. The event handlers set flags and
 * ask for a transition; currentSelectionState ranks the flags, DoStateTransition picks the colour,
 * StartTint begins the fade and Update advances it. ApplyTint writes the tinted colour and
 * remembers it, so that RestoreGraphic can undo it on disable or when the target changes.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/input/EventData.h"
#include "engine/input/EventSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    auto* events = input::EventSystem::ForWorld(gameObject().world());
    // The selection may have moved while the widget was disabled, so the flag is read afresh from
    // the event system.
    hasSelection_ = events && events->currentSelectedGameObject() == &gameObject();
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    // Input flags do not survive a disable, so a widget switched off in mid-press comes back
    // unpressed.
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    lastState_ = SelectionState::Normal;
    RestoreGraphic();
}

void Selectable::Update() {
    // A graphic added after the widget woke (objects built piece by piece at run time).
    if (!targetGraphic_ && !targetGraphic_.IsDestroyed()) targetGraphic_ = GetComponent<Graphic>();
    // Polled every frame because a canvas group above can change interactability without calling
    // this widget. If no state has been shown since the last restore, the change is instant.
    const SelectionState state = currentSelectionState();
    if (state != lastState_ || !stateShown_) DoStateTransition(state, !stateShown_);
    if (fadeElapsed_ < fadeDuration_) {
        fadeElapsed_ += static_cast<float>(UnscaledDelta());
        tint_ = Color::Lerp(tintFrom_, tintTo_, fadeDuration_ > 0 ? fadeElapsed_ / fadeDuration_ : 1.0f);
    }
    // Runs even when no fade is active, so a colour set on the graphic from outside is picked up
    // and tinted.
    ApplyTint();
}

double Selectable::UnscaledDelta() const {
    return gameObject().world().loop().clock().unscaledDeltaTime();
}

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A widget that stops being interactable gives up the selection, unless the event system is
    // already in the middle of changing it.
    if (!value) {
        auto* events = input::EventSystem::ForWorld(gameObject().world());
        if (events && events->currentSelectedGameObject() == &gameObject() && !events->alreadySelecting())
            events->SetSelectedGameObject(nullptr);
    }
    if (isActiveAndEnabled()) EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && EffectiveInteractable(gameObject());
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    if (targetGraphic_.Get() == graphic) return;
    // Must run while targetGraphic_ still points at the old graphic, which gets its own colour
    // back. It also clears stateShown_, so the next Update snaps the new graphic to the current
    // state.
    RestoreGraphic();
    targetGraphic_ = graphic;
    ApplyTint();
}

void Selectable::setTransition(Transition transition) {
    transition_ = transition;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::setColors(const ColorBlock& colors) {
    colors_ = colors;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a widget that is pressed, selected and hovered shows Pressed, and
    // Selected hides Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const {
    return IsActive() && IsInteractable() && pointerDown_;
}

bool Selectable::IsHighlighted() const {
    return IsActive() && IsInteractable() && pointerInside_ && !pointerDown_ && !hasSelection_;
}

void Selectable::Select() {
    auto* events = input::EventSystem::ForWorld(gameObject().world());
    if (!events || events->alreadySelecting()) return;
    events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(input::PointerEventData& eventData) {
    if (eventData.button != input::InputButton::Left) return;
    if (IsInteractable() && eventData.eventSystem && !eventData.eventSystem->alreadySelecting())
        eventData.eventSystem->SetSelectedGameObject(&gameObject());
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(input::PointerEventData& eventData) {
    if (eventData.button != input::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(input::PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(input::PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(input::BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(input::BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    lastState_ = state;
    stateShown_ = true;
    if (transition_ != Transition::ColorTint) {
        // Without a colour transition the multiplier is white, which leaves the graphic with its
        // own colour.
        StartTint(Color::white(), true);
        return;
    }
    Color target = colors_.normalColor;
    switch (state) {
    case SelectionState::Normal:
        target = colors_.normalColor;
        break;
    case SelectionState::Highlighted:
        target = colors_.highlightedColor;
        break;
    case SelectionState::Pressed:
        target = colors_.pressedColor;
        break;
    case SelectionState::Selected:
        target = colors_.selectedColor;
        break;
    case SelectionState::Disabled:
        target = colors_.disabledColor;
        break;
    }
    StartTint(target * colors_.colorMultiplier, instant);
}

void Selectable::StartTint(Color target, bool instant) {
    // Starts from the tint now showing, so a fade interrupted halfway turns towards the new target
    // without a jump.
    tintFrom_ = tint_;
    tintTo_ = target;
    fadeElapsed_ = 0;
    fadeDuration_ = instant ? 0.0f : colors_.fadeDuration;
    if (fadeDuration_ <= 0) tint_ = target;
    ApplyTint();
}

// Writes own colour times tint, keeping the two apart so that repeated calls do not compound. An
// own channel of 0.5 under a tint of 0.8 is written as 0.4; the next call sees 0.4 equal to
// lastWritten_, keeps 0.5 as the own colour and writes nothing.
void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic) return;
    const Color current = graphic->color();
    // Anything but what we wrote last is the graphic's own new colour.
    if (!haveOwnColor_ || current != lastWritten_) {
        ownColor_ = current;
        haveOwnColor_ = true;
    }
    const Color wanted = ownColor_ * tint_;
    if (wanted != current) graphic->setColor(wanted);
    lastWritten_ = wanted;
}

void Selectable::RestoreGraphic() {
    Graphic* graphic = targetGraphic_.Get();
    // The own colour goes back only if the graphic still shows the last written tint; a colour set
    // by someone else since then is kept.
    if (graphic && haveOwnColor_ && graphic->color() == lastWritten_) graphic->setColor(ownColor_);
    haveOwnColor_ = false;
    tint_ = tintFrom_ = tintTo_ = Color::white();
    fadeElapsed_ = fadeDuration_ = 0;
    stateShown_ = false;
}

} // namespace engine
