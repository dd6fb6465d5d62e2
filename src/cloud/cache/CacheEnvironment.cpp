#include "cloud/cache/CacheEnvironment.h"

#include <chrono>

#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"

namespace cloud {

namespace {
constexpr const char* kFolderName = "/kgcache/";
} // namespace

std::string CacheEnvironment::TempFolder() {
    return engine::Paths::temporaryCachePath() + kFolderName;
}

std::string CacheEnvironment::PersistentFolder() {
    return engine::Paths::persistentDataPath() + kFolderName;
}

core::UtcTime CacheEnvironment::UtcNow() {
    if (engine::FrameLoop::HasCurrent()) return engine::Time::utcNow();
    return std::chrono::system_clock::now();
}

std::string CacheEnvironment::AppVersion() {
    return engine::Application::version();
}

} // namespace cloud
