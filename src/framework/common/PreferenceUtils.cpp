/*
 * Copies the protected entries into memory, wipes the whole store, writes them back and saves once
 * at the end.
 */
#include "framework/common/PreferenceUtils.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace framework::PreferenceUtils {

void ClearPreferencesExceptProtected() {
    std::vector<std::pair<std::string_view, std::string>> kept;
    // An absent key is skipped, so a clear does not create it as an empty text.
    for (std::string_view key : ProtectedKeys)
        if (engine::PlayerPrefs::HasKey(key)) kept.emplace_back(key, engine::PlayerPrefs::GetString(key));
    engine::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : kept)
        engine::PlayerPrefs::SetString(key, value);
    engine::PlayerPrefs::Save();
}

} // namespace framework::PreferenceUtils
