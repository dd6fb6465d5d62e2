#pragma once
// The framework configuration record the ad rules read at every evaluation: the current one, or the
// record's defaults when none is bound.
#include <memory>

#include "framework/config/KorvelFrameworkConfigs.h"

namespace framework::ads {

inline std::shared_ptr<const KorvelFrameworkConfigData> ConfigValues(const std::shared_ptr<KorvelFrameworkConfigs>& configs) {
    if (configs && configs->Data()) return configs->Data();
    static const auto defaults = std::make_shared<const KorvelFrameworkConfigData>();
    return defaults;
}

} // namespace framework::ads
