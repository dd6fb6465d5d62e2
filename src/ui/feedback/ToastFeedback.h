#pragma once
// The toast: a one-line localized message (table "UI") that pops up, rises, fades and goes back to its
// pool by itself. Raised as Create<ToastFeedback>(true, ...), SetText(key), Appear().
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/feedback/BaseFeedback.h"

namespace engine {
class Text;
}
namespace foundation {
class LocalizationService;
}

namespace ui {

class ToastFeedback : public BaseFeedback {
public:
    static constexpr const char* StringTable = "UI";
    static constexpr float DefaultWaitDuration = 0.3f;
    static constexpr float PopDuration = 0.2f;
    static constexpr float RiseDuration = 2.0f;
    static constexpr float RiseHeight = 200.0f;
    static constexpr float FadeDuration = 0.2f;

    engine::ObjectRef<engine::Text> notificationText;

    void Construct(core::Optional<foundation::LocalizationService> localizationService);

    ToastFeedback& SetText(const std::string& key);
    // Seconds the toast stays still between its rise and its fade; back to 0.3 at each reuse.
    ToastFeedback& SetWaitDuration(float seconds);
    float WaitDuration() const { return _waitDuration; }

protected:
    void InjectFeedback(core::DiContainer& container) override;
    void SetDefaults() override;
    void PreAppear() override;

private:
    std::shared_ptr<foundation::LocalizationService> _localizationService;
    float _waitDuration = DefaultWaitDuration;
};

// The toast's template: a rounded dark strip with a white line of text, in the middle of the canvas.
FeedbackTemplate ToastFeedbackTemplate();

} // namespace ui
