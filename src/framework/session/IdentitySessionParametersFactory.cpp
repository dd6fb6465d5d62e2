/*
 * Gathers what the SDK needs to open a session: client credentials from the settings, the caller's
 * server address, and the build, version and distribution channel of the running app. Build id and
 * channel come from separate platform checks and need not agree: an iPhone build on a Mac gets
 * "MacOS" with "Apple".
 */
#include "framework/session/IdentitySessionParametersFactory.h"

#include "engine/app/Application.h"
#include "framework/session/PlatformHelper.h"

namespace framework {

Sondel::IdentitySessionParameters
IdentitySessionParametersFactory::Create(const KorvelFrameworkSettings& settings,
                                         const std::string& serverUrl) const {
    Sondel::IdentitySessionParameters params;
    // An unset id or secret becomes an empty string; Create does not reject it.
    params.ClientId = settings.ClientId().value_or("");
    params.ClientSecret = settings.ClientSecret().value_or("");
    params.BuildId = ToString(PlatformHelper::GetActivePlatform());
    params.ServerUrl = serverUrl;
    params.ClientVersion = engine::Application::version();
    params.DistributionChannel = GetDistributionChannel();
    return params;
}

std::string IdentitySessionParametersFactory::GetDistributionChannel() {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::OSXPlayer:
    case engine::RuntimePlatform::WindowsPlayer:
        return "Steam";
    case engine::RuntimePlatform::IPhonePlayer:
        return "Apple";
    case engine::RuntimePlatform::Android:
        return "GooglePlay";
    default:
        return "Halvo";
    }
}

} // namespace framework
