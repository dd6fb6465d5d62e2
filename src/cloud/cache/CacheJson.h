#pragma once
// How a cached value becomes JSON and back. Values nlohmann-json knows need nothing; a record
// specialises CacheJson next to its type. FromJson throws on anything that is not a value of the type:
// cached files are untrusted input. ToText is the compact text of ToJson; a large value may write it
// straight out instead of building the document first.
#include <string>

#include "core/json/Json.h"

namespace cloud {

template <typename T> struct CacheJson {
    static core::Json ToJson(const T& value) { return core::Json(value); }
    static T FromJson(const core::Json& json) { return json.template get<T>(); }
    static std::string ToText(const T& value) { return core::WriteJson(ToJson(value)); }
};

} // namespace cloud
