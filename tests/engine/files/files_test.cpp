/*
 * Exercises the file functions on a real disk: atomic writes in one go and in pieces, reading,
 * listing, moving, deleting and creating folders. Each test works in a temporary folder of its
 * own, so their order does not matter. The write tests share one pattern: write, read the target
 * back, then compare the folder's listing with the exact names expected, which also exposes a
 * leftover temporary file. Failures are provoked through a file size limit, missing parents, a
 * folder in the target's place or missing permissions. A LogCapture is created before the calls
 * whose log lines it has to count.
 */
#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "support/TempFolder.h"

namespace {
using engine::FileAccess;
using engine::Files;
namespace fs = std::filesystem;

// Names in the order List gives them, which is sorted, so tests can compare with a fixed list. A
// listing that fails looks the same as an empty folder here.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : Files::List(folder).value_or(std::vector<engine::FolderEntry>{}))
        names.push_back(e.name);
    return names;
}

// Runs `write` as if the disk were full after 4 KiB of a file.
template <typename Write> bool WithFilesOf4K(Write write) {
    rlimit old{};
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0) {
        ADD_FAILURE() << "getrlimit";
        // Callers expect the write to fail, so returning true makes their own check fail as well.
        return true;
    }
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, the write
    // call returns an error instead, as it would on a full disk, so this has to come before the
    // limit is lowered.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit changes. An unprivileged process may raise that again up to the hard
    // limit, which makes restoring it possible.
    small.rlim_cur = 4096;
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ADD_FAILURE() << "setrlimit";
    // The limit holds for the whole process, so the result is stored and the limit lifted before
    // anything else writes to a file.
    const bool written = write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return written;
}

TEST(Files, TextAndBytesRoundTrip) {
    test::TempFolder tmp;
    // The escapes are the two UTF-8 bytes of one letter. The text must come back byte for byte,
    // line ends included.
    const std::string text = "line one\nzwei \xC3\xBC\n";
    ASSERT_TRUE(Files::WriteAtomic(tmp / "a.txt", text));
    EXPECT_EQ(Files::ReadText(tmp / "a.txt"), text);

    // Zeros at the start and in the middle show that the content is not cut at a NUL.
    const std::vector<std::uint8_t> bytes{0, 1, 0xff, 0, 42};
    ASSERT_TRUE(Files::WriteAtomic(tmp / "b.bin", std::span<const std::uint8_t>(bytes)));
    EXPECT_EQ(Files::ReadBytes(tmp / "b.bin"), bytes);

    // An empty file reads as an empty text, which differs from the nullopt of a failed read.
    ASSERT_TRUE(Files::WriteAtomic(tmp / "empty", std::string_view()));
    EXPECT_EQ(Files::ReadText(tmp / "empty"), "");
    EXPECT_TRUE(Files::IsFile(tmp / "empty"));
}

TEST(Files, AtomicWriteReplacesTheOldContentAndLeavesNoTemporaryFile) {
    test::TempFolder tmp;
    // The first content is far longer than the second, so writing over it without replacing the
    // file would leave old bytes behind "new".
    ASSERT_TRUE(Files::WriteAtomic(tmp / "save.dat", std::string(100000, 'a')));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "save.dat", "new"));
    EXPECT_EQ(Files::ReadText(tmp / "save.dat"), "new");
    EXPECT_EQ(Names(tmp.path()), std::vector<std::string>{"save.dat"});
}

TEST(Files, AFailedWriteKeepsTheOldContent) {
    test::TempFolder tmp;
    const fs::path file = tmp / "save.dat";
    ASSERT_TRUE(Files::WriteAtomic(file, "old content"));

    // The disk fills up half way through the new content.
    core::LogCapture log;
    // 64 KiB is sixteen times the limit, so the write breaks off after part of the content has
    // reached the disk.
    const bool written = WithFilesOf4K([&] { return Files::WriteAtomic(file, std::string(64 * 1024, 'n')); });

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, file.string()));
    EXPECT_EQ(Files::ReadText(file), "old content");
    // The unfinished temporary file must be gone as well, not just the old content intact.
    EXPECT_EQ(Names(tmp.path()), std::vector<std::string>{"save.dat"});
}

// A file written piece by piece replaces the old one only when committed; dropped, failed half way (a
// full disk) or opened where no file can go, it leaves the old content and no temporary file.
TEST(Files, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenCommitted) {
    test::TempFolder tmp;
    const fs::path file = tmp / "shot.png";
    ASSERT_TRUE(Files::WriteAtomic(file, "old content"));
    // A view of the text as bytes, without a copy: the text must outlive the call it is passed to.
    auto bytes = [](std::string_view text) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    {
        // The writer leaves this block without a Commit, and its destruction alone has to discard
        // what was appended.
        engine::AtomicFileWriter writer(file);
        ASSERT_TRUE(writer.ok());
        EXPECT_TRUE(writer.Append(bytes("new ")));
        EXPECT_EQ(Files::ReadText(file), "old content") << "not before the commit";
    }
    EXPECT_EQ(Files::ReadText(file), "old content") << "dropped";
    EXPECT_EQ(Names(tmp.path()), std::vector<std::string>{"shot.png"});

    core::LogCapture log;
    const bool full = WithFilesOf4K([&] {
        engine::AtomicFileWriter writer(file);
        const std::string piece(3000, 'n');
        // Two pieces of 3000 bytes make 6000, so the limit of 4096 is crossed within the second
        // one.
        const bool appended = writer.Append(bytes(piece)) && writer.Append(bytes(piece));
        // Commit stands first so that it runs even after a failed Append. The result is false only
        // if an Append failed and the Commit was refused as well.
        return writer.Commit() || appended;
    });
    EXPECT_FALSE(full);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, file.string()));
    EXPECT_EQ(Files::ReadText(file), "old content") << "a full disk";
    EXPECT_EQ(Names(tmp.path()), std::vector<std::string>{"shot.png"});

    // The parent folder does not exist, so the writer never opens. Its later calls must return
    // false instead of creating anything.
    engine::AtomicFileWriter nowhere(tmp / "missing" / "shot.png");
    EXPECT_FALSE(nowhere.ok());
    EXPECT_FALSE(nowhere.Append(bytes("x")));
    EXPECT_FALSE(nowhere.Commit());

    // The same target again after a dropped and a failed attempt: neither may stand in the way of
    // a new writer.
    engine::AtomicFileWriter writer(file);
    EXPECT_TRUE(writer.Append(bytes("new ")));
    EXPECT_TRUE(writer.Append(bytes("content")));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Files::ReadText(file), "new content");
    EXPECT_EQ(Names(tmp.path()), std::vector<std::string>{"shot.png"});
}

TEST(Files, AtomicWriteKeepsTheReplacedOrTheNewFileUnderASecondName) {
    test::TempFolder tmp;
    const fs::path file = tmp / "save.dat";
    const fs::path keep = tmp / "save.dat.bak";

    // Nothing to replace yet: the second name is left as it is.
    ASSERT_TRUE(Files::WriteAtomicKeeping(file, keep, engine::KeepAs::Replaced, "one"));
    EXPECT_FALSE(Files::Exists(keep));

    ASSERT_TRUE(Files::WriteAtomicKeeping(file, keep, engine::KeepAs::Written, "two"));
    EXPECT_EQ(Files::ReadText(keep), "two");

    ASSERT_TRUE(Files::WriteAtomicKeeping(file, keep, engine::KeepAs::Replaced, "three"));
    EXPECT_EQ(Files::ReadText(file), "three");
    EXPECT_EQ(Files::ReadText(keep), "two");
    // The step before could not tell a fresh copy from a stale one, since the second name already
    // held "two". Here it has to change to "three".
    ASSERT_TRUE(Files::WriteAtomicKeeping(file, keep, engine::KeepAs::Replaced, "four"));
    EXPECT_EQ(Files::ReadText(keep), "three");
    EXPECT_EQ(Names(tmp.path()), (std::vector<std::string>{"save.dat", "save.dat.bak"}));
}

TEST(Files, AFailedKeepingWriteLeavesBothNamesAsTheyWere) {
    test::TempFolder tmp;
    const fs::path file = tmp / "save.dat";
    const fs::path keep = tmp / "save.dat.bak";
    ASSERT_TRUE(Files::WriteAtomic(file, "current"));
    ASSERT_TRUE(Files::WriteAtomic(keep, "older"));

    core::LogCapture log;
    // The old content must not move to the second name until the new content is completely
    // written; otherwise "older" would be lost to a write that failed.
    const bool written = WithFilesOf4K([&] {
        return Files::WriteAtomicKeeping(file, keep, engine::KeepAs::Replaced, std::string(64 * 1024, 'n'));
    });

    EXPECT_FALSE(written);
    EXPECT_EQ(Files::ReadText(file), "current");
    EXPECT_EQ(Files::ReadText(keep), "older");
    EXPECT_EQ(Names(tmp.path()), (std::vector<std::string>{"save.dat", "save.dat.bak"}));
}

TEST(Files, WritingWhereNoFileCanGoFailsCleanly) {
    test::TempFolder tmp;
    core::LogCapture log;
    // A write does not create missing parent folders, and the failed attempt must not leave one
    // behind.
    EXPECT_FALSE(Files::WriteAtomic(tmp / "missing" / "file.txt", "x"));
    EXPECT_FALSE(Files::Exists(tmp / "missing"));

    // A folder in the target's place is not replaced.
    ASSERT_TRUE(Files::CreateFolders(tmp / "taken"));
    // A file inside the folder makes a replacement visible, as its content would be lost.
    ASSERT_TRUE(Files::WriteAtomic(tmp / "taken" / "inside", "keep"));
    EXPECT_FALSE(Files::WriteAtomic(tmp / "taken", "x"));
    EXPECT_EQ(Files::ReadText(tmp / "taken" / "inside"), "keep");
    EXPECT_EQ(Names(tmp.path()), std::vector<std::string>{"taken"});
    // One line for each of the two refused writes; the successful ones in between log nothing
    // under this text.
    EXPECT_EQ(log.Count("Files: writing"), 2u);
}

TEST(Files, AFolderWithoutWriteAccessKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    test::TempFolder tmp;
    ASSERT_TRUE(Files::CreateFolders(tmp / "ro"));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "ro" / "f", "old"));
    // 0500 allows listing and entering the folder but not adding or renaming entries. The file
    // itself stays writable, so this shows that an atomic write depends on the folder's
    // permissions.
    ASSERT_EQ(::chmod((tmp / "ro").c_str(), 0500), 0);
    EXPECT_FALSE(Files::WriteAtomic(tmp / "ro" / "f", "new"));
    EXPECT_EQ(Files::ReadText(tmp / "ro" / "f"), "old");
}

TEST(Files, OwnerOnlyFilesAreExactly0600WhateverTheUmask) {
    test::TempFolder tmp;
    {
        // With nothing masked, the mode found on disk is the one the code asked for: 0666 by
        // default. The old mask returns at the end of the block.
        test::ScopedUmask mask(0);
        ASSERT_TRUE(Files::WriteAtomic(tmp / "open", "x"));
        EXPECT_EQ(test::ModeOf(tmp / "open"), 0666u);
        // Replacing a readable file with an owner-only one takes the access away.
        ASSERT_TRUE(Files::WriteAtomic(tmp / "open", "token", FileAccess::OwnerOnly));
        EXPECT_EQ(test::ModeOf(tmp / "open"), 0600u);
        // Both levels are new, so both get 0700, the one created on the way included.
        ASSERT_TRUE(Files::CreateFolders(tmp / "private" / "inner", FileAccess::OwnerOnly));
        EXPECT_EQ(test::ModeOf(tmp / "private"), 0700u);
        EXPECT_EQ(test::ModeOf(tmp / "private" / "inner"), 0700u);
    }
    {
        test::ScopedUmask mask(022);
        ASSERT_TRUE(Files::WriteAtomic(tmp / "plain", "x"));
        // 0666 without the bits of 022 leaves 0644.
        EXPECT_EQ(test::ModeOf(tmp / "plain"), 0644u);
    }
}

TEST(Files, ReadingWhatIsNotAFileFailsWithALogLine) {
    test::TempFolder tmp;
    core::LogCapture log;
    // Something absent and a folder both give nullopt, so the result alone does not tell them
    // apart. Each adds one log line.
    EXPECT_EQ(Files::ReadText(tmp / "absent"), std::nullopt);
    EXPECT_EQ(Files::ReadBytes(tmp.path()), std::nullopt);
    EXPECT_EQ(log.Count("Files: reading"), 2u);
}

TEST(Files, DeleteAndCreateFolders) {
    test::TempFolder tmp;
    core::LogCapture log;
    // Deleting what is not there counts as success: afterwards the path is gone either way.
    EXPECT_TRUE(Files::Delete(tmp / "absent"));
    ASSERT_TRUE(Files::CreateFolders(tmp / "a" / "b" / "c"));
    ASSERT_TRUE(Files::CreateFolders(tmp / "a" / "b")); // already there
    ASSERT_TRUE(Files::WriteAtomic(tmp / "a" / "b" / "c" / "f", "x"));
    // Delete takes a file or an empty folder only; a whole tree needs DeleteRecursive, as used
    // below.
    EXPECT_FALSE(Files::Delete(tmp / "a")); // not empty
    EXPECT_TRUE(Files::IsFolder(tmp / "a"));
    EXPECT_TRUE(Files::Delete(tmp / "a" / "b" / "c" / "f"));
    EXPECT_FALSE(Files::Exists(tmp / "a" / "b" / "c" / "f"));
    EXPECT_TRUE(Files::DeleteRecursive(tmp / "a"));
    EXPECT_FALSE(Files::Exists(tmp / "a"));

    ASSERT_TRUE(Files::WriteAtomic(tmp / "file", "x"));
    // A file blocks folder creation both as a parent and in the very place of the folder.
    EXPECT_FALSE(Files::CreateFolders(tmp / "file" / "sub"));
    EXPECT_FALSE(Files::CreateFolders(tmp / "file"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "creating the folder"));
}

TEST(Files, MoveCarriesAFolderAndNeverReplacesATarget) {
    test::TempFolder tmp;
    ASSERT_TRUE(Files::CreateFolders(tmp / "users" / "Local-1" / "deep"));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "users" / "Local-1" / "deep" / "f", "guest"));
    // The folder moves with everything below it, to a name that must not exist yet.
    ASSERT_TRUE(Files::Move(tmp / "users" / "Local-1", tmp / "users" / "acc"));
    EXPECT_FALSE(Files::Exists(tmp / "users" / "Local-1"));
    EXPECT_EQ(Files::ReadText(tmp / "users" / "acc" / "deep" / "f"), "guest");

    core::LogCapture log;
    ASSERT_TRUE(Files::CreateFolders(tmp / "users" / "other"));
    // A plain POSIX rename would replace an empty folder, and a file as well, so the refusal has
    // to be made on purpose.
    EXPECT_FALSE(Files::Move(tmp / "users" / "acc", tmp / "users" / "other")); // even an empty one
    EXPECT_TRUE(Files::IsFolder(tmp / "users" / "acc"));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "a", "a"));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "b", "b"));
    EXPECT_FALSE(Files::Move(tmp / "a", tmp / "b"));
    EXPECT_EQ(Files::ReadText(tmp / "a"), "a");
    EXPECT_EQ(Files::ReadText(tmp / "b"), "b");
    EXPECT_FALSE(Files::Move(tmp / "absent", tmp / "c"));
    // Three refused moves, one line each: onto a folder, onto a file, and from a source that does
    // not exist.
    EXPECT_EQ(log.Count("Files: moving"), 3u);
}

TEST(Files, MoveAsidePicksANewNameEachTime) {
    test::TempFolder tmp;
    ASSERT_TRUE(Files::WriteAtomic(tmp / "prefs.json", "one"));
    // The file changes its name, which frees the old one for the next write.
    const auto first = Files::MoveAside(tmp / "prefs.json");
    ASSERT_TRUE(Files::WriteAtomic(tmp / "prefs.json", "two"));
    // The two calls follow each other at once, so a name made only from the time in whole seconds
    // could repeat. The second copy must not replace the first.
    const auto second = Files::MoveAside(tmp / "prefs.json");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->filename().string().rfind("prefs.json.corrupt-", 0), 0u);
    EXPECT_EQ(Files::ReadText(*first), "one");
    EXPECT_EQ(Files::ReadText(*second), "two");
    EXPECT_FALSE(Files::Exists(tmp / "prefs.json"));
}

TEST(Files, ListGivesSortedEntriesWithKindAndSize) {
    test::TempFolder tmp;
    // Created in an order other than the sorted one, so a list in order of creation would fail.
    ASSERT_TRUE(Files::WriteAtomic(tmp / "b.txt", "12345"));
    ASSERT_TRUE(Files::CreateFolders(tmp / "a-folder"));
    ASSERT_TRUE(Files::WriteAtomic(tmp / "c", ""));
    const auto list = Files::List(tmp.path());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].name, "a-folder");
    EXPECT_TRUE((*list)[0].isFolder);
    EXPECT_EQ((*list)[1].name, "b.txt");
    EXPECT_FALSE((*list)[1].isFolder);
    EXPECT_EQ((*list)[1].size, 5u);
    EXPECT_EQ((*list)[2].size, 0u);

    core::LogCapture log;
    // A folder that cannot be listed gives nullopt, not an empty list.
    EXPECT_EQ(Files::List(tmp / "absent"), std::nullopt);
    EXPECT_TRUE(log.Contains("Files: listing"));
}

} // namespace
