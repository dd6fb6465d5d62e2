#pragma once
// A daily play button: its label stays as the layout made it (the text routine, run at start and on
// every language switch, leaves it be), and a tap does what the layout wired to its click event.
#include <memory>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseButton.h"

namespace foundation {
class LocalizationService;
}
namespace engine {
class Text;
}

namespace screens {

class PlayDailyButtonHandler : public ui::BaseButton {
public:
    engine::ObjectRef<engine::Text> playButtonText;

    void Construct(core::Optional<foundation::LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;
    // How many times the text routine ran (start and language switches).
    int TextRefreshes() const { return textRefreshes_; }

protected:
    void Start() override;

private:
    void SetPlayButtonText();

    std::shared_ptr<foundation::LocalizationService> localizationService_;
    int textRefreshes_ = 0;
};

} // namespace screens
