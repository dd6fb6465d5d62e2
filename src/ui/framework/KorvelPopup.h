#pragma once
// Base of the framework's own popups. Showing activates the popup, scales its content in from 0 to 1
// (ease-out-back, so it overshoots a little near the end) and fades its optional background in from
// 0 to the alpha its template gave it (0.2 s, ease-out-sine); closing raises KorvelPopupOnCloseSignal
// and deactivates it at once, without an animation. Init runs once in the popup's life, when it
// first starts (the frame after the first Show), so whoever showed it can fill its fields first.
// Animations run on unscaled time, so a paused game still shows its popups.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "ui/framework/KorvelPopupFactory.h"

namespace core {
class SignalBus;
}
namespace engine {
class Image;
class Transform;
} // namespace engine

namespace framework {

class KorvelPopup : public engine::Component, public core::IInjectable {
public:
    static constexpr float BackgroundFadeDuration = 0.2f;
    // Bound by KorvelPopupInstaller to KorvelPopupFactory.
    using Factory = KorvelPopupFactoryBase;

    // Template settings: the image whose alpha fades in (optional) and the object that scales in
    // (the popup's own object when unset).
    engine::Image* background = nullptr;
    engine::Transform* popupContent = nullptr;

    // Stores the bus of the close signal and switches the popup off until it is shown.
    void Construct(core::Optional<core::SignalBus> signalBus);
    void InjectFrom(core::DiContainer& container) final;
    const std::shared_ptr<core::SignalBus>& signalBus() const { return signalBus_; }

    virtual void Show(float animationDuration);
    virtual void Close();

    bool IsAnimating() const { return scale_.running || fade_.running; }

protected:
    virtual void Init() = 0;
    // Subclasses that take collaborators of their own inject them here (`container.Inject(*this)`).
    virtual void InjectPopup(core::DiContainer& container) { (void)container; }

    void Start() override;
    void Update() override;

private:
    // One per-frame animation: the first step starts the timer at 0; each later one ends exactly on
    // the end value once the timer has reached the duration, else advances the timer and eases.
    struct Animation {
        bool running = false;
        bool started = false;
        float start = 0;
        float end = 1;
        float duration = 0;
        float timer = 0;
        // The eased progress of the current step, or nothing when this step ended the animation.
        bool Step(float deltaTime, float& progress);
    };
    void ApplyScale(float scale);
    engine::Transform& Content();

    std::shared_ptr<core::SignalBus> signalBus_;
    bool injected_ = false;
    bool initialised_ = false;
    Animation scale_;
    Animation fade_;
};

} // namespace framework
