#pragma once
// Test-only scenario hooks for the account side, for what no screen reaches:
//   hook fetch-friends       reads the Facebook friends who play (the count goes to the log)
//   hook push-message FROM   a push message from FROM, as the messaging backend would send it
namespace engine::scenario {
class EngineScenarioHost;
}

namespace app {

void AddSocialScenarioHooks(engine::scenario::EngineScenarioHost& host);

} // namespace app
