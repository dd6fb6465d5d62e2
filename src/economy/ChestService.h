#pragma once
// The level and star chests' progress. Until the chests themselves exist, the service counts the
// progress it is given for the rest of the run.
#include <cstdint>

#include "core/json/JsonReader.h"

namespace economy {

enum class ChestKind { LevelChest = 0, StarChest = 1 };

struct ChestServiceSettings {};

inline void ReadJson(const core::JsonReader&, ChestServiceSettings&) {}

class ChestService {
public:
    using Settings = ChestServiceSettings;

    // Adds to the progress of the first chest of that kind; true when it was added.
    bool AddCurrency(ChestKind kind, std::int32_t amount);
    std::int64_t Progress(ChestKind kind) const;

private:
    std::int64_t levelChest_ = 0;
    std::int64_t starChest_ = 0;
};

} // namespace economy
