#pragma once
// File helpers under the file cache. The awaitable ones finish on the main thread; the failures are
// the platform's file errors (std::filesystem::filesystem_error).
#include <cstdint>
#include <string>
#include <vector>

#include "core/tasks/Task.h"

namespace cloud {

class IO {
public:
    // Replaces the file with all bytes, atomically (old or new content, never a mix). The parent folder
    // must exist.
    static core::Task<void> Write(std::string fullpath, std::vector<std::uint8_t> data);
    static core::Task<std::vector<std::uint8_t>> Read(std::string fullpath);
    // Nothing happens when the file is missing.
    static core::Task<void> Delete(std::string fullpath);
    static bool HasCacheByPath(const std::string& path);
    // Creates the folder chain of the path's parent folder.
    static void MakeParentDirectory(const std::string& path);
    // Empties an existing folder (files, then sub-folders); the folder itself stays.
    static void CleanDirectory(const std::string& path);
    // The folder's files, then the files below each sub-folder, depth first; empty for a missing folder.
    static std::vector<std::string> RecursiveListFiles(const std::string& directory);
};

} // namespace cloud
