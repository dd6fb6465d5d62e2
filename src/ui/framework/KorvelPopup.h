#pragma once
// Base of the framework's own popups: a content object that scales in and an optional background that
// fades in. Init runs once, when the popup object first starts (the frame after it was created and
// shown), so whoever showed it can fill its fields first.
#include <memory>

#include "engine/scene/Component.h"

namespace core {
class SignalBus;
}
namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace framework {

class KorvelPopup : public engine::Component {
public:
    static constexpr float BackgroundFadeDuration = 0.2f;
    static constexpr float ContentStartScale = 0.001f;

    engine::RectTransform* content = nullptr;
    engine::CanvasGroup* background = nullptr; // optional
    // Where the close signal goes; none means nobody listens.
    std::shared_ptr<core::SignalBus> signalBus;

    // Activates the popup and plays its appear animation over `animationDuration` seconds.
    void Show(float animationDuration);
    // Raises KorvelPopupOnCloseSignal, stops the animations and deactivates the popup.
    void Close();

    bool IsAnimating() const { return contentAnimating_ || backgroundAnimating_; }

protected:
    virtual void Init() {}

    void Start() override;
    void Update() override;

private:
    void ApplyContentScale(float scale);

    bool initialised_ = false;
    bool contentAnimating_ = false;
    bool backgroundAnimating_ = false;
    float contentDuration_ = 0;
    float contentElapsed_ = 0;
    float backgroundElapsed_ = 0;
};

} // namespace framework
