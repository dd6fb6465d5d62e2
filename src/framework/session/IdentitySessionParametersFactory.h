#pragma once
// Fills the SDK's session parameters from the framework settings and the running platform.
#include <string>

#include "framework/settings/KorvelFrameworkSettings.h"
#include "framework/sondel/IdentitySessionParameters.h"

namespace framework {

class IdentitySessionParametersFactory {
public:
    // Locale and Definition stay empty.
    Sondel::IdentitySessionParameters Create(const KorvelFrameworkSettings& settings,
                                             const std::string& serverUrl) const;
    // "Steam", "Apple", "GooglePlay", or "Halvo" for every other platform (editors included).
    static std::string GetDistributionChannel();
};

} // namespace framework
