#pragma once
// Test-only scenario hooks for the economy, until the developer panel's options replace them:
//   hook grant CURRENCY AMOUNT            adds AMOUNT of the currency (its id's name, "GemID" ...)
//                                         with a flight from the screen centre to its counter,
//                                         placement "sroptions"
//   hook show-purchase-popup ITEM COUNT...  the purchase popup of a product made of the items
//   hook show-avatar-popup                the avatar popup
// They reach the main scene's services as the running game has them.
namespace engine::scenario {
class EngineScenarioHost;
}

namespace app {

void AddEconomyScenarioHooks(engine::scenario::EngineScenarioHost& host);

} // namespace app
