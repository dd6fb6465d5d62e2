#pragma once
// The templates of the account popups: "Popups/PlayerDetailsPopup" (the nickname popup, also opened
// by the sign-in and the popup rules by its type), "Popups/LoginPopup", "Popups/SignOutConfirmPopup"
// and "Popups/EraseDataConfirmationPopup". Registered once per world; the bad-word list is read from
// the content folder's social/BadWords.json.
#include <filesystem>

namespace social {

void EnsureSocialPopupTemplates(const std::filesystem::path& contentDir);

} // namespace social
