/*
 * Tidies and measures the persistent cache folder, where an entry file is paired with a side file
 * of the same name plus a suffix. The expiry pass visits entry files, reads each one's side file
 * and deletes the pair when it is expired or its details cannot be had. Both the pass and the size
 * count work on a list taken beforehand and stay out of subfolders.
 */
#include "cloud/cache/CacheService.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include "cloud/cache/CacheEnvironment.h"
#include "core/errors/ExceptionText.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace cloud {

namespace fs = std::filesystem;

namespace {
// The files directly in the folder (symbolic links count as files: removing one removes the link).
std::vector<fs::path> ListFiles(const std::string& folder) {
    // The list is complete before anything is deleted, because removing files during a
    // directory_iterator walk may or may not show in it.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code error;
        if (entry.is_directory(error) && !entry.is_symlink(error)) continue;
        files.push_back(entry.path());
    }
    return files;
}
} // namespace

CacheService::CacheService(std::shared_ptr<ICacheEncoderDecoder> encoderDecoder)
    : encoderDecoder_(std::move(encoderDecoder)) {}

bool CacheService::CheckCreateCacheDirectory() {
    const std::string folder = PERSISTENT_CACHE_DIR();
    if (engine::Files::IsFolder(folder) || engine::Files::CreateFolders(folder)) return true;
    core::Log::Error("CacheService: the cache folder " + folder + " could not be created");
    return false;
}

core::Task<void> CacheService::ClearExpiredCache() {
    const std::string folder = PERSISTENT_CACHE_DIR();
    // Made first because directory_iterator throws on a missing folder.
    if (!engine::Files::IsFolder(folder)) fs::create_directories(folder);
    const std::string suffix = PersistentCacheDetail::kSuffix;
    const auto now = CacheEnvironment::UtcNow();
    for (const auto& file : ListFiles(folder)) {
        const std::string path = file.string();
        // Side files are not entries; each is handled together with the entry it belongs to.
        if (file.filename().string().find(suffix) != std::string::npos) continue;
        const std::string sidePath = path + suffix;
        // Without a side file there is no fetch time to judge the entry by, so it is dropped.
        if (!IO::HasCacheByPath(sidePath)) {
            co_await IO::Delete(path);
            continue;
        }
        const auto bytes = co_await IO::Read(sidePath);
        std::optional<PersistentCacheDetail> detail;
        bool unreadable = false;
        try {
            detail = PersistentCacheDetail::Parse(std::string(bytes.begin(), bytes.end()));
        } catch (const std::exception& error) {
            core::Log::Error("Cache side file " + sidePath + " is unreadable (" + error.what() +
                             "); its entry is dropped");
            unreadable = true;
        }
        // An entry whose details were read but which cannot expire keeps false here and stays.
        bool remove = unreadable || !detail;
        if (detail && detail->canExpire) {
            // Whole hours, rounded down: with a limit of 48, an age of 47 h 59 min counts as 47
            // and stays, while 48 h is removed.
            const auto hours = std::chrono::floor<std::chrono::hours>(SaturatedSince(detail->lastFetchTime, now)).count();
            remove = hours >= detail->expireInHours;
        }
        if (!remove) continue;
        // The visited file and its own side file: never the path the side file names.
        co_await IO::Delete(path);
        co_await IO::Delete(sidePath);
    }
}

// The total is in bytes and includes the side files.
double CacheService::CalculateTotalCacheSize() {
    const std::string folder = PERSISTENT_CACHE_DIR();
    if (!engine::Files::IsFolder(folder)) fs::create_directories(folder);
    double total = 0;
    for (const auto& file : ListFiles(folder)) {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        // On failure file_size returns the largest possible value, so adding it unchecked would
        // swamp the total.
        if (!error) total += static_cast<double>(size);
    }
    return total;
}

} // namespace cloud
