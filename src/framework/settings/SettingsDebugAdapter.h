#pragma once
// The shared debug adapter, made with the log level of the framework settings (fixed for the run).
#include <memory>

#include "framework/logging/DebugAdapter.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework {

inline std::shared_ptr<DebugAdapter> MakeDebugAdapter(const KorvelFrameworkSettings& settings) {
    return std::make_shared<DebugAdapter>(settings.LogLevel);
}

} // namespace framework
