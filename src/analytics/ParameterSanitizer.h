#pragma once
// Turns a parameter map into what the analytics sinks accept: no blank keys, scalars kept, nested
// maps and lists as their JSON text.
#include "core/json/Json.h"

namespace framework::analytics {

// A null (or non-object) map gives null: "no map".
core::Json SanitizeParameters(const core::Json& parameters);

} // namespace framework::analytics
