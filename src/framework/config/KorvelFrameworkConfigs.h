#pragma once
// The framework's remote configuration record, entry "KorvelFrameworkConfigData". Framework services
// inject KorvelFrameworkConfigs and read Data() when they need a value, so a reload reaches them at
// their next read.
#include <string>

#include "framework/config/KorvelFrameworkConfigData.h"
#include "framework/config/SondelConfigWrapper.h"

namespace framework {

class KorvelFrameworkConfigs : public SondelConfigWrapper<KorvelFrameworkConfigData> {
public:
    using KorvelFrameworkConfigData = framework::KorvelFrameworkConfigData;
    using SondelConfigWrapper::SondelConfigWrapper;

    std::string RuleName() const override { return "KorvelFramework Configs"; }
    std::string ConfigName() const override { return "KorvelFrameworkConfigData"; }
};

} // namespace framework
