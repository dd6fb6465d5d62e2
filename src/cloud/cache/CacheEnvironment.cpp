/*
 * Joins the engine's two storage roots with one shared folder name and passes on the clock and
 * version, keeping nothing between calls.
 */
#include "cloud/cache/CacheEnvironment.h"

#include <chrono>

#include "core/time/DeviceClock.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"

namespace cloud {

namespace {
// The trailing slash lets a file name be appended directly.
constexpr const char* kFolderName = "/kgcache/";
} // namespace

std::string CacheEnvironment::TempFolder() {
    return engine::Paths::temporaryCachePath() + kFolderName;
}

std::string CacheEnvironment::PersistentFolder() {
    return engine::Paths::persistentDataPath() + kFolderName;
}

core::UtcTime CacheEnvironment::UtcNow() {
    return core::DeviceClock::Current().utcNow();
}

std::string CacheEnvironment::AppVersion() {
    return engine::Application::version();
}

} // namespace cloud
