#pragma once
// The game's remote configuration record, entry "StandardSetupConfigData". One shared copy lives in the
// project-wide container; game code reads Data() at each use (or KorvelFrameworkWrapper::Configs()), so
// a reload after OnConfigSet reaches the next read.
#include <string>

#include "foundation/config/StandardSetupConfigData.h"
#include "framework/config/SondelConfigWrapper.h"

namespace foundation {

class StandardSetupConfigs : public framework::SondelConfigWrapper<StandardSetupConfigData> {
public:
    using StandardSetupConfigData = foundation::StandardSetupConfigData;
    using SondelConfigWrapper::SondelConfigWrapper;

    static constexpr const char* kRuleName = "StandardSetup Configs";
    static constexpr const char* kConfigName = "StandardSetupConfigData";

    std::string RuleName() const override { return kRuleName; }
    std::string ConfigName() const override { return kConfigName; }
};

} // namespace foundation
