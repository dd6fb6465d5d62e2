#pragma once
// Documents the seeding of a new server has just parsed, handed to their first read so that the same
// text is not parsed twice at a first start (the level set alone is a few hundred kilobytes). Each is
// kept with the text it was parsed from and given out only while the store holds that very text.
#include <optional>
#include <string>

#include "core/json/Json.h"

namespace services::firebase {

class ParsedDocuments {
public:
    static void Keep(const std::string& path, std::string text, core::Json data);
    // The kept parse of `path` when `storedText` is the text it came from. Given up either way: a
    // later read parses what is stored.
    static std::optional<core::Json> Take(const std::string& path, const std::string& storedText);
    static void Forget();
};

} // namespace services::firebase
