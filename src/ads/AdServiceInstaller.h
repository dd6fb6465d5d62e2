#pragma once
// Binds the ad layer in the project container: the mediation (the parent SDK's own in this build,
// reported to analytics as "mediation_type"), the ad unit ids, one unit per format built with its id,
// and the ad service of that mediation; the placeholder mediation binds classes that show nothing.
#include <string>

#include "core/di/Installer.h"

namespace framework::ads {

class AdServiceInstaller final : public core::Installer {
public:
    static constexpr const char* PLACEHOLDER_ASSEMBLY = "PlaceholderAssembly";
    static constexpr const char* SONDEL_ASSEMBLY = "SondelAdapter";

    enum class Mediation { Sondel, Placeholder };

    // The build's choice is always the parent SDK's mediation.
    static void Install(core::DiContainer& container, Mediation mediation = Mediation::Sondel);
    void InstallBindings(core::DiContainer& container) override { Install(container); }
};

} // namespace framework::ads
