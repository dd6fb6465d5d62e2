/*
 * Answers version questions from a cache held in the process context. Each getter names a
 * BuildVersionData member and a fallback; Or gets the data through Data, which reads and parses
 * the file on the first call and later returns what that call left. SetResourcePath only stores
 * the path, so setting it after the first getter has no effect.
 */
#include "debug/version/RuntimeVersionHelper.h"

#include <optional>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "debug/version/BuildVersionData.h"
#include "engine/app/Application.h"
#include "engine/files/Files.h"

namespace debug {

namespace {

struct VersionCache {
    std::filesystem::path path;
    bool loaded = false;
    std::optional<BuildVersionData> data;
};

VersionCache& Cache() {
    return core::ProcessContext::Current().Get<VersionCache>();
}

const std::optional<BuildVersionData>& Data() {
    auto& cache = Cache();
    if (!cache.loaded) {
        // Set before the read, so a failed attempt also counts as loaded and its warning is logged
        // once.
        cache.loaded = true;
        const auto text = cache.path.empty() ? std::nullopt : engine::Files::ReadText(cache.path);
        if (!text) {
            core::Log::Warning("[RuntimeVersionHelper] build_version_cache.json not found.");
        } else {
            // With exceptions turned off, a syntax error comes back as a discarded value instead
            // of a throw.
            const auto json = core::Json::parse(*text, nullptr, false);
            if (json.is_discarded())
                core::Log::Warning("[RuntimeVersionHelper] build_version_cache.json is not JSON; versions unknown");
            else
                cache.data = BuildVersionData::FromJson(json);
        }
    }
    return cache.data;
}

// The fallback covers both missing data and a missing member; an empty text in the file is a
// present value and is returned.
std::string Or(const std::optional<std::string> BuildVersionData::*member, std::string fallback) {
    const auto& data = Data();
    if (data && (*data).*member) return *((*data).*member);
    return fallback;
}

} // namespace

void RuntimeVersionHelper::SetResourcePath(std::filesystem::path path) {
    Cache().path = std::move(path);
}

std::string RuntimeVersionHelper::GetKorvelFrameworkVersion() {
    return Or(&BuildVersionData::frameworkVersion, "Unknown");
}

std::string RuntimeVersionHelper::GetAppVersion() {
    return Or(&BuildVersionData::buildVersion, engine::Application::version());
}

std::string RuntimeVersionHelper::GetBuildNumber() {
    return Or(&BuildVersionData::buildNumber, "Unknown");
}

std::string RuntimeVersionHelper::GetBuildTimestamp() {
    return Or(&BuildVersionData::buildTimestamp, "Unknown");
}

} // namespace debug
