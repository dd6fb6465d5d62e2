#pragma once
// The splash screen's loading tip: when the screen starts, one of its tips, picked at random, is
// written into the tip label in the player's language (table "UI"). Without tips the label keeps what
// the layout gave it. The pick has a generator of its own, so the splash leaves the engine's shared
// random source as it found it (a scripted run's later draws stay the same); a seed makes it repeat.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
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

    // Without a seed, a fresh one from the device.
    void Construct(std::shared_ptr<foundation::LocalizationService> localizationService,
                   std::optional<std::uint32_t> tipSeed = std::nullopt);

protected:
    void Start() override;

private:
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::mt19937 random_{std::random_device{}()};
};

} // namespace screens
