#pragma once
// How a cached value becomes JSON and back. Values nlohmann-json knows need nothing; a record
// specialises CacheJson next to its type. FromJson throws on anything that is not a value of the type:
// cached files are untrusted input.
#include "core/json/Json.h"

namespace cloud {

template <typename T> struct CacheJson {
    static core::Json ToJson(const T& value) { return core::Json(value); }
    static T FromJson(const core::Json& json) { return json.template get<T>(); }
};

} // namespace cloud
