#pragma once
// The tester's tools of a run started with --dev-tools, in place of the developer panel: a small
// "Billing" button over the game that opens the billing tester (a framework popup).
namespace core {
class DiContainer;
}

namespace app {

void InstallDeveloperTools(core::DiContainer& container);

} // namespace app
