#pragma once
// A button with an on or off state and its look: icon colour, icon sprite, label text and two
// alternative child objects, each used only when switched on. A click on an interactable toggle plays
// the sound of the state before the flip, then flips it and raises the on or off event. The look is
// drawn by Initialize and after every change through OnToggle, nothing else.
#include <memory>
#include <string>

#include "core/events/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseButton.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace ui {

class BaseToggleButton : public BaseButton {
public:
    engine::ObjectRef<engine::Image> buttonIcon;
    engine::ObjectRef<engine::Text> buttonText;
    bool useColor = false;
    engine::Color enabledColor{1, 1, 1, 1};
    engine::Color disabledColor{1, 1, 1, 0.2f};
    bool useIcon = false;
    std::shared_ptr<engine::Sprite> enabledIcon;
    std::shared_ptr<engine::Sprite> disabledIcon;
    bool useText = false;
    std::string enabledText = "ON";
    std::string disabledText = "OFF";
    bool useChildObject = false;
    engine::ObjectRef<engine::GameObject> enabledChildObject;
    engine::ObjectRef<engine::GameObject> disabledChildObject;
    core::Event<> onToggleOnEvent;
    core::Event<> onToggleOffEvent;

    // A stored value here; a setting's toggle reads and writes its setting instead.
    virtual bool ToggleState() const { return toggleState_; }
    virtual void SetToggleState(bool value) { toggleState_ = value; }
    virtual void Initialize(bool toggleState);
    virtual void OnToggle();
    virtual void OnToggle(bool toggleState);
    virtual void UpdateButton();
    virtual void UpdateColor();
    virtual void UpdateIcon();
    virtual void UpdateText();
    virtual void UpdateChildObject();

    void OnPointerClick(engine::input::PointerEventData& eventData) override;
    void PlaySound() override;

private:
    bool toggleState_ = false;
};

class DefaultToggleButton : public BaseToggleButton {};

} // namespace ui
