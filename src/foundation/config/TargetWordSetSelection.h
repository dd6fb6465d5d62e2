#pragma once
// Which answer list serves which letter count ("TargetWordSet" of the game configuration).
#include <cstdint>
#include <string>

#include "core/json/JsonReader.h"

namespace foundation {

struct TargetWordSetSelection {
    std::string id;
    std::int32_t letterCount = 0;

    bool operator==(const TargetWordSetSelection&) const = default;
};

void ReadJson(const core::JsonReader& reader, TargetWordSetSelection& value);
core::Json ToJson(const TargetWordSetSelection& value);

} // namespace foundation
