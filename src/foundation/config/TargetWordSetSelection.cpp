#include "foundation/config/TargetWordSetSelection.h"

namespace foundation {

void ReadJson(const core::JsonReader& reader, TargetWordSetSelection& value) {
    reader.Read("id", value.id);
    reader.Read("letterCount", value.letterCount);
}

core::Json ToJson(const TargetWordSetSelection& value) {
    core::Json out = core::Json::object();
    out["id"] = value.id;
    out["letterCount"] = value.letterCount;
    return out;
}

} // namespace foundation
