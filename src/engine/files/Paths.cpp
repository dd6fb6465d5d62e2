/*
 * Works out the two root folders the game writes to and remembers them. A getter fills its slot on
 * first use from the XDG variable or the home folder, while a setter replaces the slot outright.
 * Every stored path has gone through Clean, and the state is reached under one mutex.
 */
#include "engine/files/Paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct PathState {
    std::mutex mutex;
    std::optional<fs::path> data;
    std::optional<fs::path> cache;
};
PathState& State() {
    return core::ProcessContext::Current().Get<PathState>();
}

// Makes the path absolute against the working folder, resolves "." and ".." by text alone
// (symbolic links are not followed) and strips trailing slashes: "/a/b/../c/" becomes "/a/c". The
// size check keeps the root "/" from becoming empty.
fs::path Clean(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

fs::path Home() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir == '/')
        return entry->pw_dir;
    fs::path fallback = fs::temp_directory_path() / ("pellum-home-" + std::to_string(::getuid()));
    core::Log::WarningF("Paths: no home folder is known; using \"{}\"", fallback.string());
    return fallback;
}

// The XDG rules ignore a variable that is unset, empty or relative.
fs::path XdgBase(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return Home() / fallbackBelowHome;
}

} // namespace

fs::path Paths::DefaultPersistentDataPath() {
    return Clean(XdgBase("XDG_DATA_HOME", ".local/share") / "pellum");
}

fs::path Paths::DefaultTemporaryCachePath() {
    return Clean(XdgBase("XDG_CACHE_HOME", ".cache") / "pellum");
}

std::string Paths::persistentDataPath() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // The default is worked out once; later changes to the environment do not move the folder.
    if (!st.data) st.data = DefaultPersistentDataPath();
    return st.data->string();
}

std::string Paths::temporaryCachePath() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    if (!st.cache) st.cache = DefaultTemporaryCachePath();
    return st.cache->string();
}

void Paths::SetPersistentDataPath(const fs::path& path) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.data = Clean(path);
}

void Paths::SetTemporaryCachePath(const fs::path& path) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.cache = Clean(path);
}

bool Paths::EnsureFolders() {
    // Both calls run before the results are combined, so a failure on the data folder does not
    // keep the cache folder from being created.
    const bool data = Files::CreateFolders(persistentDataPath(), FileAccess::OwnerOnly);
    const bool cache = Files::CreateFolders(temporaryCachePath(), FileAccess::OwnerOnly);
    return data && cache;
}

} // namespace engine
