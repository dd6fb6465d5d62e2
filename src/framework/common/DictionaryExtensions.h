#pragma once
// Merging two dictionaries that may each be missing (null). The second wins on equal keys.
#include <memory>

namespace framework::DictionaryExtensions {

// Without `first` the result is `second` itself (not a copy), or a new empty map when both are missing.
// Otherwise a new map: a copy of `first`, then every entry of `second` written over it.
template <typename Map>
std::shared_ptr<Map> Merge(const std::shared_ptr<Map>& first, const std::shared_ptr<Map>& second) {
    if (!first) return second ? second : std::make_shared<Map>();
    auto merged = std::make_shared<Map>(*first);
    if (second) {
        for (const auto& [key, value] : *second)
            (*merged)[key] = value;
    }
    return merged;
}

} // namespace framework::DictionaryExtensions
