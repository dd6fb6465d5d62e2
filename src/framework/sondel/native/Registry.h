#pragma once
// The SDK's registry: small texts by section and key, kept as one JSON object under the preference key
// "SondelRegistry" (the preferences file is owner-only; it holds the refresh token). Values are never
// logged. Every change is saved at once.
#include <optional>
#include <string>
#include <string_view>

namespace Sondel::Native {

class Registry {
public:
    static constexpr const char* PreferenceKey = "SondelRegistry";

    // Empty text when absent.
    static std::string Get(std::string_view section, std::string_view key);
    static bool Has(std::string_view section, std::string_view key);
    static void Set(std::string_view section, std::string_view key, std::string_view value);
    static void Remove(std::string_view section, std::string_view key);
};

} // namespace Sondel::Native
