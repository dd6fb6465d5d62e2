#pragma once
// Reading profile values from a document map or the guest copy. Scalars are read through their text
// form (so "12" and 12 both read as 12, "true" and true as true); a null or unparsable value throws
// ProfileValueError. Nested maps keep their document order.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/json/Json.h"

namespace cloud {

template <typename T> using DocumentMap = nlohmann::ordered_map<std::string, T>;

class ProfileValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value's text: a text as it is, a boolean as "True"/"False", a number in decimal.
std::string DocumentText(const core::Json& value);
std::int32_t DocumentInt(const core::Json& value);
std::int64_t DocumentInt64(const core::Json& value);
bool DocumentBool(const core::Json& value);
// A floating amount (currency records).
double DocumentNumber(const core::Json& value);

// A nested map of numbers (T = int32) or booleans (T = bool). Anything but an object gives an empty
// map; entries that are not of the kind are left out with a log line.
template <typename T> DocumentMap<T> ParseDict(const core::Json& value, bool debug = false);
// A nested map of counts where an entry that is not a number counts 0.
DocumentMap<std::int32_t> ParseCounts(const core::Json& value);

template <typename T> core::Json ToJsonMap(const DocumentMap<T>& map) {
    core::Json out = core::Json::object();
    for (const auto& [key, value] : map)
        out[key] = value;
    return out;
}

} // namespace cloud
