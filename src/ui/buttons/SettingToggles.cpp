/*
 * Binds the settings toggles to switches held by services. A click runs through
 * SettingToggleButton, which flips the switch, lets the base class do the common click and then
 * calls a hook that the theme toggles use to refresh the theme. Subclasses supply the read and the
 * write, and those built on the player data fetch what they depend on through InjectToggle. The
 * setting is asked from its service at each read, not copied here.
 */
#include "ui/buttons/SettingToggles.h"

#include "board/BoardSignals.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "foundation/data/DataService.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/audio/MusicService.h"
#include "ui/audio/SoundService.h"
#include "ui/theme/ThemeService.h"

namespace ui {

void SettingToggleButton::Start() {
    Initialize(ToggleState());
}

void SettingToggleButton::OnPointerClick(engine::input::PointerEventData& eventData) {
    // Read once before the click, so the flip and AfterClick go together even if a listener of the
    // click changes whether the button is interactable.
    const bool flips = IsInteractable();
    if (flips) FlipSetting();
    BaseToggleButton::OnPointerClick(eventData);
    if (flips) AfterClick();
}

void DataServiceToggleButton::InjectFrom(core::DiContainer& container) {
    BaseToggleButton::InjectFrom(container);
    InjectToggle(container);
}

// Virtual, so a subclass can resolve more services in the same pass; an override has to call its
// parent's version, or data_ is left unset.
void DataServiceToggleButton::InjectToggle(core::DiContainer& container) {
    foundation::TakeIfGiven(data_, container.TryResolve<foundation::DataService>());
}

bool ToggleSoundButton::ToggleState() const {
    // Without a service the toggle shows on, and FlipSetting then changes nothing.
    return soundService_ ? soundService_->IsSoundEnabled() : true;
}

void ToggleSoundButton::FlipSetting() {
    if (soundService_) soundService_->SetSoundEnabled(!soundService_->IsSoundEnabled());
}

void ToggleMusicButton::Construct(core::Optional<MusicService> musicService) {
    foundation::TakeIfGiven(musicService_, musicService);
}

void ToggleMusicButton::InjectFrom(core::DiContainer& container) {
    BaseToggleButton::InjectFrom(container);
    container.Inject(*this);
}

bool ToggleMusicButton::ToggleState() const {
    return musicService_ ? musicService_->IsMusicEnabled() : true;
}

void ToggleMusicButton::FlipSetting() {
    if (musicService_) musicService_->SetMusicEnabled(!musicService_->IsMusicEnabled());
}

bool ToggleHapticButton::ToggleState() const {
    return data_ ? data_->IsHapticEnabled() : true;
}

void ToggleHapticButton::FlipSetting() {
    if (data_) data_->SetIsHapticEnabled(!data_->IsHapticEnabled());
}

bool ToggleNotificationsButton::ToggleState() const {
    return data_ ? data_->IsNotificationsEnabled() : true;
}

void ToggleNotificationsButton::FlipSetting() {
    if (data_) data_->SetIsNotificationsEnabled(!data_->IsNotificationsEnabled());
}

bool ToggleHintButton::ToggleState() const {
    // Unlike the haptic and notification toggles, this one shows off when there is no player data.
    return data_ && data_->IsAppearingHintEnabled();
}

void ToggleHintButton::InjectToggle(core::DiContainer& container) {
    DataServiceToggleButton::InjectToggle(container);
    foundation::TakeIfGiven(signalBus_, container.TryResolve<core::SignalBus>());
}

void ToggleHintButton::FlipSetting() {
    if (!data_) return;
    data_->SetIsAppearingHintEnabled(!data_->IsAppearingHintEnabled());
    // Fired after the write and with the value read back, so turning the hint on from off sends
    // true.
    if (signalBus_) signalBus_->TryFire(board::AppearingHintStateChangedSignal{data_->IsAppearingHintEnabled()});
}

void ThemeToggleButton::Construct(core::Optional<ThemeService> themeService) {
    foundation::TakeIfGiven(themeService_, themeService);
}

void ThemeToggleButton::InjectToggle(core::DiContainer& container) {
    DataServiceToggleButton::InjectToggle(container);
    container.Inject(*this);
}

void ThemeToggleButton::AfterClick() {
    if (!themeService_) return;
    // The theme is updated before the signal, so listeners that restyle themselves find the new
    // one.
    themeService_->UpdateTheme();
    themeService_->FireThemeChangedSignal();
}

bool ToggleDarkModeButton::ToggleState() const {
    return data_ && data_->IsDarkModeEnabled();
}

void ToggleDarkModeButton::FlipSetting() {
    if (data_) data_->SetIsDarkModeEnabled(!data_->IsDarkModeEnabled());
}

bool ToggleColorBlindModeButton::ToggleState() const {
    return data_ && data_->IsColorBlindModeEnabled();
}

void ToggleColorBlindModeButton::FlipSetting() {
    if (data_) data_->SetIsColorBlindModeEnabled(!data_->IsColorBlindModeEnabled());
}

void ToggleLanguageButton::Awake() {
    Initialize(ToggleState());
}

} // namespace ui
