#pragma once
// The splash screen's loading tip: when the screen starts, one of its tips, picked at random, is
// written into the tip label in the player's language (table "UI"). Without tips the label keeps what
// the layout gave it.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}
namespace foundation {
class LocalizationService;
}

namespace screens {

class SplashScreenHandler : public engine::Component {
public:
    engine::ObjectRef<engine::Text> loadingTipText; // may be absent
    std::vector<std::string> loadingTips;            // localization keys

    void Construct(std::shared_ptr<foundation::LocalizationService> localizationService);

protected:
    void Start() override;

private:
    std::shared_ptr<foundation::LocalizationService> localizationService_;
};

} // namespace screens
