// One game per data folder, and what a killed game leaves behind in it.
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/files/DataFolderLock.h"
#include "engine/files/Files.h"
#include "support/TempFolder.h"

using engine::DataFolderLock;
using engine::FileAccess;
using engine::Files;

namespace {

// Creates the file or overwrites it. The folder must already exist, because an ofstream does not
// create one.
void Touch(const std::filesystem::path& path, const std::string& text = "x") {
    std::ofstream(path) << text;
}

} // namespace

TEST(DataFolderLock, ASecondHolderIsRefusedWithTheFolderNamedUntilTheFirstLetsGo) {
    test::TempFolder folder;
    // Both locks live in this one process, so the refusal must hold between two objects and not
    // just between two processes.
    DataFolderLock first;
    ASSERT_TRUE(first.Acquire(folder.path()));
    EXPECT_EQ(test::ModeOf(folder / DataFolderLock::kFileName), 0600u);

    core::LogCapture log;
    DataFolderLock second;
    EXPECT_FALSE(second.Acquire(folder.path()));
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "is in use by another Pellum game"));
    EXPECT_TRUE(log.Contains(folder.path().string()));

    first.Release();
    // The same object that was refused tries again, so a failed Acquire must leave it usable.
    EXPECT_TRUE(second.Acquire(folder.path()));
}

TEST(Files, TemporaryFilesOfInterruptedWritesAreRemovedAndOthersKept) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "cloud/device");
    // A pid that no process has (above the kernel's pid limit).
    const std::string dead = "99999999";
    const std::string alive = std::to_string(::getpid());
    // The form is a dot, the target's name, ".tmp-", the writer's pid, a dash and a number. The
    // second file lies two folders down, so the search has to go into subfolders.
    const std::filesystem::path gone[] = {folder / (".prefs.json.tmp-" + dead + "-0"),
                                          folder / ("cloud/device/.Save.dat.tmp-" + dead + "-12")};
    // Each of these misses one condition: the writer still runs, there is no temporary suffix, the
    // pid is absent or not a number, or the leading dot is missing.
    const std::filesystem::path kept[] = {
        folder / (".prefs.json.tmp-" + alive + "-3"), // a write of this very process, under way
        folder / "prefs.json",
        folder / ".prefs.json.tmp-",                  // not of that form
        folder / ".prefs.json.tmp-12x-1",
        folder / "notes.tmp-1-2",
    };
    for (const auto& path : gone)
        Touch(path);
    for (const auto& path : kept)
        Touch(path);

    core::LogCapture log;
    // The result is the number of files removed, one for each entry in `gone`.
    EXPECT_EQ(Files::RemoveInterruptedWrites(folder.path()), 2);
    for (const auto& path : gone)
        EXPECT_FALSE(Files::Exists(path)) << path;
    for (const auto& path : kept)
        EXPECT_TRUE(Files::Exists(path)) << path;
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "interrupted write"));
}

TEST(Files, AnOwnerOnlyFolderThatAlreadyExistsIsClosedToOthers) {
    test::TempFolder folder;
    const auto data = folder / "data";
    // The chmod calls after this set exact modes, so the umask of the test run has no influence on
    // the checks.
    std::filesystem::create_directories(data / "cloud");
    ::chmod(data.c_str(), 0755);
    ::chmod((data / "cloud").c_str(), 0755);
    // Creating a folder that exists succeeds and still tightens its mode from 0755 to 0700.
    ASSERT_TRUE(Files::CreateFolders(data / "cloud", FileAccess::OwnerOnly));
    EXPECT_EQ(test::ModeOf(data / "cloud"), 0700u);
    // Only the folder asked for: its parents are not this call's to change.
    EXPECT_EQ(test::ModeOf(data), 0755u);
    // With Default access an existing folder keeps the mode it has.
    ASSERT_TRUE(Files::CreateFolders(data, FileAccess::Default));
    EXPECT_EQ(test::ModeOf(data), 0755u);
}
