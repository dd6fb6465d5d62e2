#pragma once
// Clearing the preference store while keeping the parent SDK's own entries.
#include <array>
#include <string_view>

namespace framework::PreferenceUtils {

// The keys that survive a clear, in this order: the SDK account id kept by the session service, and the
// SDK's own registry.
inline constexpr std::array<std::string_view, 2> ProtectedKeys = {
    "KorvelGames.Framework.Sondel.Session.AccountId",
    "SondelRegistry",
};

// Deletes every key except the protected ones (kept as texts) and saves the store.
void ClearPreferencesExceptProtected();

} // namespace framework::PreferenceUtils
