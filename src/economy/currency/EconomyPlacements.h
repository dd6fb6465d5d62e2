#pragma once
// The "placement" of a currency change in the economy analytics: who changed the balance. Callers
// without one pass the empty text, reported as "null".
namespace economy::placement {

inline constexpr const char* InitialValue = "initial_value";
inline constexpr const char* ChestService = "chest_service";
inline constexpr const char* InventoryService = "inventory_service";
inline constexpr const char* AvatarPurchase = "avatar_purchase";
inline constexpr const char* PiggyBank = "piggy_bank";
// The developer options (and the scenarios' test hooks that stand in for them).
inline constexpr const char* SrOptions = "sroptions";

} // namespace economy::placement
