/*
 * Exercises text reads, writes, deletes and folder creation on the real disk, each case inside its
 * own temporary folder so that cases share no files. Some contents are written through one set of
 * file functions and read through the other, which shows a mistake that a round trip through a
 * single set would hide. Steps within a case build on each other: the folder comes before the
 * write, and the write before the read and the delete.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "foundation/utils/FileIO.h"
#include "support/TempFolder.h"

namespace {
using foundation::FileIO;

TEST(FileIOTest, WritesAndReadsTextAndLines) {
    test::TempFolder temp;
    const std::string folder = temp.path().string() + "/saves/slot";
    EXPECT_FALSE(FileIO::FolderExists(folder));
    EXPECT_TRUE(FileIO::EnsureFolderExists(folder));
    EXPECT_TRUE(FileIO::FolderExists(folder));
    EXPECT_TRUE(FileIO::EnsureFolderExists(folder)); // already there

    const std::string file = folder + "/notes.txt";
    EXPECT_FALSE(FileIO::FileExists(file));
    ASSERT_TRUE(FileIO::WriteFile(file, "héllo\nworld"));
    EXPECT_TRUE(FileIO::FileExists(file));
    EXPECT_FALSE(FileIO::FileExists(folder)); // a folder is not a file
    EXPECT_EQ(FileIO::ReadFile(file), "héllo\nworld");
    EXPECT_EQ(engine::Files::ReadText(file), "héllo\nworld"); // no byte-order mark written

    ASSERT_TRUE(FileIO::WriteAllLines(file, {"a", "", "c"}));
    // Each line gets a closing \n, the last one too. Reading back must not turn that final break
    // into a fourth, empty entry, while the empty middle line has to survive.
    EXPECT_EQ(FileIO::ReadFile(file), "a\n\nc\n");
    EXPECT_EQ(FileIO::ReadAllLines(file), (std::vector<std::string>{"a", "", "c"}));

    EXPECT_TRUE(FileIO::Deletefile(file));
    EXPECT_FALSE(FileIO::FileExists(file));
    EXPECT_TRUE(FileIO::Deletefile(file)); // nothing to delete
    EXPECT_TRUE(FileIO::FolderExists(folder));
}

TEST(FileIOTest, MissingFilesAndForeignLineBreaks) {
    test::TempFolder temp;
    const std::string missing = temp.path().string() + "/missing.txt";
    EXPECT_EQ(FileIO::ReadFile(missing), std::nullopt);
    // A missing file gives nullopt as text but a plain empty list as lines.
    EXPECT_TRUE(FileIO::ReadAllLines(missing).empty());

    const std::string file = temp.path().string() + "/mixed.txt";
    // The text starts with a UTF-8 byte-order mark. ReadFile drops the mark and keeps the line
    // breaks as they are. ReadAllLines splits at \r\n, \r and \n, taking \r\n as one break, or an
    // empty entry would follow "one".
    ASSERT_TRUE(engine::Files::WriteAtomic(file, std::string_view("\xEF\xBB\xBFone\r\ntwo\rthree\nfour")));
    EXPECT_EQ(FileIO::ReadFile(file), "one\r\ntwo\rthree\nfour");
    EXPECT_EQ(FileIO::ReadAllLines(file), (std::vector<std::string>{"one", "two", "three", "four"}));
}

TEST(FileIOTest, FailuresAreReported) {
    test::TempFolder temp;
    // The folder of the file does not exist: nothing is written and the caller hears of it.
    const std::string orphan = temp.path().string() + "/no/such/folder/file.txt";
    EXPECT_FALSE(FileIO::WriteFile(orphan, "x"));
    EXPECT_FALSE(FileIO::FileExists(orphan));
    // A folder cannot be made under a file.
    const std::string file = temp.path().string() + "/file";
    ASSERT_TRUE(FileIO::WriteFile(file, "x"));
    EXPECT_FALSE(FileIO::CreateFolder(file + "/sub"));
    // Deletefile leaves folders alone.
    EXPECT_TRUE(FileIO::CreateFolder(temp.path().string() + "/keep"));
    // The result is not checked here, only that the folder survives.
    FileIO::Deletefile(temp.path().string() + "/keep");
    EXPECT_TRUE(FileIO::FolderExists(temp.path().string() + "/keep"));
}

TEST(FileIOTest, SlashesBecomeThePlatformSeparator) {
    const std::string expected = std::string("a") +
                                 static_cast<char>(std::filesystem::path::preferred_separator) + "b" +
                                 static_cast<char>(std::filesystem::path::preferred_separator) + "c";
    EXPECT_EQ(FileIO::SlashesToPlatformSeparator("a/b/c"), expected);
    EXPECT_EQ(FileIO::SlashesToPlatformSeparator(""), "");
}

} // namespace
