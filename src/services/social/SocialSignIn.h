#pragma once
// Stand-ins for the Google Sign-In bridge and the Facebook SDK. Their "login" is this machine's
// sign-in dialog; the tokens they hand out are issued by the local cloud and checked when Firebase
// Authentication gets them. Access tokens are kept only in the owner-only preferences.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Task.h"

namespace services::social {

struct GoogleSignInUser {
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    std::string PhotoUrl;
    std::string IdToken;
    std::string AccessToken;
};

class GoogleSignInBridge {
public:
    static void Configure(const std::string& webClientId, const std::string& iosClientId);
    static bool IsConfigured();
    // Interactive: opens the dialog. Nothing when cancelled, not configured or the cloud is not running.
    static core::Task<std::optional<GoogleSignInUser>> SignIn();
    static void SignOut();
};

struct FacebookAccessToken {
    std::string TokenString;
    std::string UserId;
};

class FacebookSdk {
public:
    static constexpr const char* LoginKey = "Social.Facebook.Login";

    static void Init(const std::string& clientToken);
    static const std::string& ClientToken();
    static bool IsLoggedIn();
    static std::optional<FacebookAccessToken> CurrentAccessToken();
    // Opens the dialog; afterwards IsLoggedIn tells whether the player went through with it.
    static core::Task<void> LogInWithReadPermissions(std::vector<std::string> permissions);
    // Brings back this device's stored login, if there is one.
    static core::Task<void> RetrieveLoginStatus();
    static void LogOut();
    // A Graph API call ("me/friends?fields=name,id,picture" is the one answered); the callback gets
    // the raw answer a frame later: the seeded friends who play the game while logged in, an error
    // object otherwise.
    static void API(const std::string& path, const std::string& method, std::function<void(std::string)> callback);
};

} // namespace services::social
