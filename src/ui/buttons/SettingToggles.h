#pragma once
// The settings toggles: each shows one of the player's switches as its state, so its look always
// follows the setting as read when it started and after each of its clicks, and a click flips that
// switch before the common toggle click (sound of the new state, haptic, log, click and on/off events,
// look). A toggle that is not interactable leaves its switch alone.
#include <memory>

#include "core/di/Inject.h"
#include "ui/buttons/BaseToggleButton.h"

namespace core {
class SignalBus;
}
namespace foundation {
class DataService;
}

namespace ui {

class MusicService;
class ThemeService;

class SettingToggleButton : public BaseToggleButton {
public:
    void OnPointerClick(engine::input::PointerEventData& eventData) override;

protected:
    void Start() override;
    // Writes the negation of the switch.
    virtual void FlipSetting() = 0;
    // Runs after the common click, when the switch was flipped.
    virtual void AfterClick() {}
};

// Reads and writes a switch of the player-data facade; its own Construct takes the facade.
class DataServiceToggleButton : public SettingToggleButton {
public:
    void InjectFrom(core::DiContainer& container) override;

protected:
    virtual void InjectToggle(core::DiContainer& container);
    std::shared_ptr<foundation::DataService> data_;
};

class ToggleSoundButton : public SettingToggleButton {
public:
    bool ToggleState() const override;

protected:
    void FlipSetting() override;
};

class ToggleMusicButton : public SettingToggleButton {
public:
    void Construct(core::Optional<MusicService> musicService);
    void InjectFrom(core::DiContainer& container) override;
    bool ToggleState() const override;

protected:
    void FlipSetting() override;

private:
    std::shared_ptr<MusicService> musicService_;
};

class ToggleHapticButton : public DataServiceToggleButton {
public:
    bool ToggleState() const override;

protected:
    void FlipSetting() override;
};

class ToggleNotificationsButton : public DataServiceToggleButton {
public:
    bool ToggleState() const override;

protected:
    void FlipSetting() override;
};

// Also tells the level (AppearingHintStateChangedSignal) whether the timed hint buttons are on.
class ToggleHintButton : public DataServiceToggleButton {
public:
    bool ToggleState() const override;

protected:
    void InjectToggle(core::DiContainer& container) override;
    void FlipSetting() override;

private:
    std::shared_ptr<core::SignalBus> signalBus_;
};

// The theme follows at once: the theme service re-reads the switches and tells its listeners.
class ThemeToggleButton : public DataServiceToggleButton {
public:
    void Construct(core::Optional<ThemeService> themeService);

protected:
    void InjectToggle(core::DiContainer& container) override;
    void AfterClick() override;

    std::shared_ptr<ThemeService> themeService_;
};

class ToggleDarkModeButton : public ThemeToggleButton {
public:
    bool ToggleState() const override;

protected:
    void FlipSetting() override;
};

class ToggleColorBlindModeButton : public ThemeToggleButton {
public:
    bool ToggleState() const override;

protected:
    void FlipSetting() override;
};

// One language of the chooser: a toggle with its own state, drawn when it is created.
class ToggleLanguageButton : public BaseToggleButton {
protected:
    void Awake() override;
};

} // namespace ui
