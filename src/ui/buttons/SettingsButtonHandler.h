#pragma once
// A button that opens the settings popup in its preset state (Home on the home screen, Gameplay in a
// level): it creates the popup, sets the state and lets it appear. While the popup it opened is still
// there, further taps open no second one.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/SettingsPopup.h"

namespace core {
class SignalBus;
}
namespace engine {
class CanvasGroup;
}

namespace ui {

class PopupService;

class SettingsButtonHandler : public BaseButton {
public:
    SettingsPopup::SettingsPopupState popupState = SettingsPopup::SettingsPopupState::Home;

    void Construct(core::Optional<PopupService> popupService);
    void InjectFrom(core::DiContainer& container) override;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;
    void OpenSettings();

    SettingsPopup* OpenedPopup() const { return opened_.Get(); }

protected:
    std::shared_ptr<PopupService> popupService_;

private:
    engine::ObjectRef<SettingsPopup> opened_;
};

// The settings button of the gameplay screen: once the level is won or lost it dims to half and stops
// reacting (the screen is rebuilt for the next level).
class GamePlaySettingsButtonHandler : public SettingsButtonHandler {
public:
    static constexpr float DimmedAlpha = 0.5f;
    static constexpr float DimDuration = 0.2f;

    GamePlaySettingsButtonHandler() { popupState = SettingsPopup::SettingsPopupState::Gameplay; }

    void InjectFrom(core::DiContainer& container) override;

protected:
    void OnEnable() override;

private:
    engine::CanvasGroup* CanvasGroup();

    std::shared_ptr<core::SignalBus> signalBus_;
    engine::ObjectRef<engine::CanvasGroup> _canvasGroup;
};

} // namespace ui

namespace ui {

// A round settings button (a gear) named "SettingsButton" at `position` of `parent`, its corner given
// by the anchor (for instance {1, 1} for the top right), with the handler T on it.
template <typename T> T& MakeSettingsButton(engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 position);

namespace detail {
engine::GameObject& SettingsButtonObject(engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 position);
}

template <typename T> T& MakeSettingsButton(engine::Transform& parent, engine::Vector2 anchor, engine::Vector2 position) {
    auto& handler = detail::SettingsButtonObject(parent, anchor, position).template AddComponent<T>();
    handler.description = "SettingsButton";
    return handler;
}

} // namespace ui
