#pragma once
// The app's Google Sign-In client ids and Facebook client token. These identify the app to the
// providers (they are not secrets); a build for real providers binds its own record.
#include <string>

namespace cloud {

struct SocialSignInSettings {
    std::string googleWebClientId = "pellum-local-web.apps.googleusercontent.com";
    std::string googleIosClientId = "pellum-local-ios.apps.googleusercontent.com";
    std::string facebookClientToken = "pellum-local-client-token";
};

} // namespace cloud
