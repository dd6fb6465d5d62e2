/*
 * Runs the cache file helpers against real files in a temporary folder that the fixture creates
 * anew for each test. Reads, writes and deletes hand back tasks, so a test calls Result() to
 * finish a step before it looks at the disk, while the folder helpers act directly. Starting
 * states and results are mostly set up and checked through std::filesystem, apart from the helpers
 * under test.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/cache/IO.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct IOTest : ::testing::Test {
    test::TempFolder folder;
    std::string At(const std::string& name) const { return (folder / name).string(); }
    // The unnamed stream closes at the end of the statement, so the one-byte file is complete
    // before the next line runs.
    static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }
};

TEST_F(IOTest, WriteTruncatesAndReadGivesTheBytesBack) {
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 10, 13};
    // Ten bytes first, then six: a write that did not truncate would leave four nines at the end
    // and fail the comparison.
    cloud::IO::Write(At("entry"), {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}).Result();
    cloud::IO::Write(At("entry"), bytes).Result();
    EXPECT_EQ(cloud::IO::Read(At("entry")).Result(), bytes);
    EXPECT_TRUE(cloud::IO::HasCacheByPath(At("entry")));

    cloud::IO::Write(At("empty"), {}).Result();
    EXPECT_TRUE(cloud::IO::Read(At("empty")).Result().empty());
    // Replaced whole, through a temporary file that does not stay behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"empty", "entry"}));
}

TEST_F(IOTest, MissingFilesAndFoldersFailWithTheFileError) {
    // The call itself does not throw; the error waits in the task and comes out of Result().
    auto read = cloud::IO::Read(At("missing"));
    EXPECT_TRUE(read.IsFaulted());
    EXPECT_THROW(read.Result(), fs::filesystem_error);
    auto write = cloud::IO::Write(At("no-folder/entry"), {1});
    EXPECT_TRUE(write.IsFaulted());
    EXPECT_FALSE(fs::exists(folder / "no-folder"));

    EXPECT_TRUE(cloud::IO::Delete(At("missing")).IsCompletedSuccessfully());
    Touch(folder / "present");
    cloud::IO::Delete(At("present")).Result();
    EXPECT_FALSE(cloud::IO::HasCacheByPath(At("present")));
    EXPECT_FALSE(cloud::IO::HasCacheByPath(folder.path().string())); // a folder is no cache file
}

TEST_F(IOTest, MakeParentDirectoryCreatesTheMissingChain) {
    cloud::IO::MakeParentDirectory(At("outer/inner/entry"));
    EXPECT_TRUE(fs::is_directory(folder / "outer" / "inner"));
    EXPECT_FALSE(fs::exists(folder / "outer" / "inner" / "entry"));
    cloud::IO::MakeParentDirectory(At("outer/inner/other")); // already there
    EXPECT_TRUE(fs::is_directory(folder / "outer" / "inner"));
}

TEST_F(IOTest, CleanDirectoryEmptiesButKeepsTheFolder) {
    cloud::IO::CleanDirectory(At("missing"));
    EXPECT_FALSE(fs::exists(folder / "missing"));

    fs::create_directories(folder / "cache" / "sub" / "deeper");
    Touch(folder / "cache" / "a");
    Touch(folder / "cache" / "sub" / "deeper" / "b");
    cloud::IO::CleanDirectory(At("cache"));
    EXPECT_TRUE(fs::is_directory(folder / "cache"));
    EXPECT_TRUE(fs::is_empty(folder / "cache"));
}

TEST_F(IOTest, RecursiveListFilesGivesTheFolderFilesFirst) {
    EXPECT_TRUE(cloud::IO::RecursiveListFiles(At("missing")).empty());
    // Plain alphabetical order would put a-sub/inner before z-top, so the expected result can only
    // come from listing a folder's own files ahead of its subfolders.
    fs::create_directories(folder / "cache" / "a-sub");
    Touch(folder / "cache" / "a-sub" / "inner");
    Touch(folder / "cache" / "z-top");
    const auto files = cloud::IO::RecursiveListFiles(At("cache"));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], At("cache/z-top"));
    EXPECT_EQ(files[1], At("cache/a-sub/inner"));
}

} // namespace
