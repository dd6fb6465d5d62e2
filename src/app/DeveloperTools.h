#pragma once
// The tester's tools of a development build started with --dev-tools or --dev-panel: the developer
// panel (Tab, or the "Panel" button) with the framework's and the scenes' option sets, a "Billing"
// button that opens the billing tester (a framework popup), and the build-version label.
#include <memory>

namespace core {
class DiContainer;
}
namespace debug {
class DebugOptionRegistry;
class DeveloperPanel;
} // namespace debug
namespace engine::scenario {
class EngineScenarioHost;
}

namespace app {

struct DeveloperToolsSettings {
    bool openPanel = false; // the panel is open from the first frame
};

// The panel, or null when the framework's popups are missing (then there are no tools).
debug::DeveloperPanel* InstallDeveloperTools(core::DiContainer& container, const DeveloperToolsSettings& settings);

// The scenario hook "dev-option CATEGORY NAME [VALUE]": presses the option, or gives it VALUE (a
// number, a whole number, true/false or text, as the option takes), through the panel's own calls.
void AddDeveloperScenarioHooks(engine::scenario::EngineScenarioHost& host, debug::DeveloperPanel& panel);

} // namespace app
