#pragma once
// Grants rewards and purchased items to currencies. The economy is not built yet: the service holds
// its place in the main scene.
namespace economy {

class InventoryService {};

} // namespace economy
