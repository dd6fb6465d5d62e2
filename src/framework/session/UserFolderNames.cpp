/*
 * Decides which ids may name a user's folder and builds that folder's path, giving nothing for an
 * id it refuses.
 */
#include "framework/session/UserFolderNames.h"

#include <system_error>

namespace framework {

bool IsValidUserId(std::string_view id) {
    if (id.empty() || id.size() > MaxUserIdLength) return false;
    for (const char c : id) {
        // A dot is refused too, so ".." fails here already.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::filesystem::path> UserFolder(const std::filesystem::path& users, std::string_view id) {
    if (!IsValidUserId(id)) return std::nullopt;
    std::error_code error;
    // The parent comparison below needs a normalized root; if resolving fails, the purely lexical
    // form serves.
    auto root = std::filesystem::weakly_canonical(users, error);
    if (error) root = users.lexically_normal();
    const auto folder = (root / std::string(id)).lexically_normal();
    if (folder.parent_path() != root) return std::nullopt;
    return folder;
}

} // namespace framework
