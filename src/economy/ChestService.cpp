/*
 * Keeps one running total per chest kind; a negative amount lowers the total and is still reported
 * as added.
 */
#include "economy/ChestService.h"

namespace economy {

bool ChestService::AddCurrency(ChestKind kind, std::int32_t amount) {
    (kind == ChestKind::LevelChest ? levelChest_ : starChest_) += amount;
    return true;
}

std::int64_t ChestService::Progress(ChestKind kind) const {
    return kind == ChestKind::LevelChest ? levelChest_ : starChest_;
}

} // namespace economy
