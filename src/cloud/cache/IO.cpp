/*
 * Does the file work of the cache on std::filesystem and streams, with whole-file writes handed to
 * engine::Files. Write, Read and Delete are coroutines without a co_await, so each does its work
 * in one go. Write fails when the parent folder is absent, so MakeParentDirectory has to come
 * first for a new location. Read and Write report trouble through Fail, while HasCacheByPath
 * counts a failed check as absent.
 */
#include "cloud/cache/IO.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <span>
#include <system_error>

#include "engine/files/Files.h"

namespace cloud {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    // EIO stands in when the failed operation left no errno, because a zero code would read as
    // success.
    throw fs::filesystem_error(what, fs::path(path),
                               std::error_code(errno ? errno : EIO, std::generic_category()));
}

void ListInto(const fs::path& directory, std::vector<std::string>& out) {
    // Sub-folders wait until the loop ends, so the folder's own files come first in the list.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else
            out.push_back(entry.path().string());
    }
    for (const auto& folder : folders)
        ListInto(folder, out);
}
} // namespace

core::Task<void> IO::Write(std::string fullpath, std::vector<std::uint8_t> data) {
    // Replaced as a whole, so a crash mid-write leaves the old entry or the new one, never a torn file.
    std::error_code error;
    const fs::path parent = fs::path(fullpath).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, error)) {
        // The folder check reports through its error code, not errno, so the reason is set by
        // hand.
        errno = ENOENT;
        Fail("cannot open file for writing", fullpath);
    }
    // Cleared so that Fail does not report a code left by an earlier call.
    errno = 0;
    if (!engine::Files::WriteAtomic(fullpath, std::span<const std::uint8_t>(data.data(), data.size())))
        Fail("cannot write file", fullpath);
    co_return;
}

core::Task<std::vector<std::uint8_t>> IO::Read(std::string fullpath) {
    errno = 0;
    // Opening at the end lets tellg give the file's size, which sizes the buffer for a single
    // read.
    std::ifstream file(fullpath, std::ios::binary | std::ios::ate);
    if (!file) Fail("cannot open file for reading", fullpath);
    const auto length = static_cast<std::size_t>(file.tellg());
    std::vector<std::uint8_t> buffer(length);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(length));
    if (!file) Fail("cannot read file", fullpath);
    co_return buffer;
}

core::Task<void> IO::Delete(std::string fullpath) {
    std::error_code error;
    if (fs::is_regular_file(fullpath, error)) fs::remove(fullpath);
    co_return;
}

bool IO::HasCacheByPath(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void IO::MakeParentDirectory(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    fs::path current;
    // Walked piece by piece so every missing folder of the chain is made, outer first.
    for (const auto& piece : parent) {
        // A root name such as "C:" only starts the path; it is not a folder to create.
        if (piece == parent.root_name()) {
            current = piece;
            continue;
        }
        current /= piece;
        if (!current.empty() && !fs::exists(current)) fs::create_directory(current);
    }
}

void IO::CleanDirectory(const std::string& path) {
    std::error_code error;
    if (!fs::is_directory(path, error)) return;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(path)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else
            fs::remove(entry.path());
    }
    for (const auto& folder : folders)
        fs::remove_all(folder);
}

std::vector<std::string> IO::RecursiveListFiles(const std::string& directory) {
    std::vector<std::string> files;
    std::error_code error;
    if (fs::is_directory(directory, error)) ListInto(directory, files);
    return files;
}

} // namespace cloud
