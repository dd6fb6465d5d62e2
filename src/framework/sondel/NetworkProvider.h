#pragma once
// The parent SDK's kinds of sign-in provider.
namespace Sondel {

enum class NetworkProvider {
    ProviderFacebook = 0,
    ProviderGameCenter = 1,
    ProviderDummy = 2,
    ProviderHalvoAccount = 3,
    ProviderGoogle = 4,
    ProviderGooglePlayGames = 5,
    ProviderGameserver = 6,
    ProviderSignInWithApple = 7,
    ProviderSteam = 8,
    ProviderFacebookInstantGames = 9,
};

} // namespace Sondel
