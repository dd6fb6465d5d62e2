#pragma once
// User ids become folder names under "<data>/users": only plain names are accepted, so an id from the
// backend or from the preferences can never point outside that folder.
#include <filesystem>
#include <optional>
#include <string_view>

namespace framework {

inline constexpr std::size_t MaxUserIdLength = 64;

// Letters, digits, '-' and '_', one to 64 of them.
bool IsValidUserId(std::string_view id);

// `users` joined with `id`, when the id is valid and the result stays directly inside `users`.
std::optional<std::filesystem::path> UserFolder(const std::filesystem::path& users, std::string_view id);

} // namespace framework
