#pragma once
// The pacing rules of app-open ads. This build only needs the placements they are asked about.

namespace framework::ads {

class AppOpenAdDisplayConditions {
public:
    enum class Placement { ColdStart = 0, SoftLaunch = 1 };
};

} // namespace framework::ads
