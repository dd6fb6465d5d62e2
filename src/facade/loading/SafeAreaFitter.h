#pragma once
// Keeps its panel inside the device's safe area: when the safe area, screen size or orientation
// changes, the panel's anchors become the safe area over the screen size.
#include <optional>

#include "engine/app/Screen.h"
#include "engine/scene/Component.h"

namespace framework {

class SafeAreaFitter : public engine::Component {
protected:
    void Update() override;

private:
    struct ScreenState {
        engine::ScreenRect safeArea;
        int width = 0;
        int height = 0;
        engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;
        bool operator==(const ScreenState&) const = default;
    };
    std::optional<ScreenState> last_;
};

} // namespace framework
