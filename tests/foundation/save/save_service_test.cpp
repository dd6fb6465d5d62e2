#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "foundation/save/SaveFileFormat.h"
#include "foundation/save/SaveService.h"
#include "support/TempFolder.h"

namespace {
using foundation::SaveService;

class SaveServiceTest : public ::testing::Test {
protected:
    SaveServiceTest() { engine::Paths::SetPersistentDataPath(temp.path()); }

    std::string MainPath() const { return (temp.path() / "Save.dat").string(); }
    std::string BackupPath() const { return (temp.path() / "Save.dat.bak").string(); }
    std::string FileText() const { return engine::Files::ReadText(MainPath()).value_or("<missing>"); }
    std::vector<std::string> FilesHere() const {
        std::vector<std::string> names;
        for (const auto& e : engine::Files::List(temp.path()).value_or(std::vector<engine::FolderEntry>{}))
            names.push_back(e.name);
        return names;
    }
    std::vector<std::string> AsideCopies() const {
        std::vector<std::string> names;
        for (const auto& n : FilesHere())
            if (n.find(".corrupt-") != std::string::npos) names.push_back(n);
        return names;
    }

    test::TempFolder temp;
    core::LogCapture log;
};

TEST_F(SaveServiceTest, FirstRunWritesAnEmptyFile) {
    SaveService save;
    EXPECT_TRUE(log.Contains("App is running for the first time..."));
    EXPECT_EQ(save.SaveFullPath(), MainPath());
    EXPECT_TRUE(save.HasSave());
    EXPECT_EQ(FileText(), foundation::SaveFileFormat::Write(foundation::SaveData()));
    EXPECT_NE(FileText().find("\"$rlength\": 0"), std::string::npos);
    EXPECT_FALSE(engine::Files::Exists(BackupPath())); // nothing earlier to keep

    log.Clear();
    SaveService again;
    EXPECT_TRUE(log.Contains("Reading save data from disk..."));
    EXPECT_FALSE(log.Contains("first time"));
}

TEST_F(SaveServiceTest, SetWorksInMemoryUntilThePause) {
    SaveService save;
    const std::string before = FileText();
    save.Set("Korvel.DataService.WinCount", 4);
    save.Set("Korvel.DataService.PlayerNickname", std::string("Ana"));
    save.Set("words", std::vector<std::string>{"CRANE"});
    EXPECT_EQ(save.Get("Korvel.DataService.WinCount", 0), 4);
    EXPECT_EQ(save.Get("Korvel.DataService.PlayerNickname", ""), "Ana");
    EXPECT_EQ(FileText(), before); // Set never writes

    // Get of a key never set: the default, and the key is not added.
    EXPECT_EQ(save.Get("never", 7), 7);
    EXPECT_FALSE(save.Has("never"));

    save.OnGainedFocus();
    EXPECT_EQ(FileText(), before);
    save.OnLostFocus();
    EXPECT_NE(FileText(), before);
    EXPECT_TRUE(log.Contains("Writing save data to disk..."));

    SaveService reloaded;
    EXPECT_EQ(reloaded.Get("Korvel.DataService.WinCount", 0), 4);
    EXPECT_EQ(reloaded.Get("Korvel.DataService.PlayerNickname", ""), "Ana");
    EXPECT_EQ(reloaded.Get("words", std::vector<std::string>{}), std::vector<std::string>{"CRANE"});
}

TEST_F(SaveServiceTest, KeysValuesAndKinds) {
    SaveService save;
    log.Clear();
    save.Set("", true);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "Key is null or empty"));
    save.Set("text", static_cast<const char*>(nullptr));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "Value is null"));
    EXPECT_FALSE(save.Has("text"));
    EXPECT_FALSE(save.Has(""));
    EXPECT_EQ(save.Data().Count(), 0u);
    EXPECT_EQ(save.Get("", 3), 3);

    // Replacing keeps the entry's place.
    save.Set("a", 1);
    save.Set("b", 2);
    save.Set("a", 3);
    ASSERT_EQ(save.Data().Count(), 2u);
    EXPECT_EQ(save.Data().Entries()[0].key, "a");
    EXPECT_EQ(save.Get("a", 0), 3);

    // A value is never converted to another kind.
    EXPECT_THROW(save.Get("a", false), foundation::SaveTypeMismatchError);
    EXPECT_THROW(save.Get("a", std::int64_t{0}), foundation::SaveTypeMismatchError);
    EXPECT_THROW(save.Get("a", 0.0f), foundation::SaveTypeMismatchError);

    save.Delete("a");
    save.Delete("");
    save.Delete("missing");
    EXPECT_FALSE(save.Has("a"));
    EXPECT_TRUE(save.Has("b"));

    // Every kind survives the file.
    save.Set("f", 0.1f);
    save.Set("d", 1e300);
    save.Set("l", std::int64_t{1} << 40);
    save.Set("n", false);
    save.Write();
    SaveService reloaded;
    EXPECT_EQ(reloaded.Get("f", 0.0f), 0.1f);
    EXPECT_EQ(reloaded.Get("d", 0.0), 1e300);
    EXPECT_EQ(reloaded.Get("l", std::int64_t{0}), std::int64_t{1} << 40);
    EXPECT_EQ(reloaded.Get("n", true), false);
    EXPECT_EQ(reloaded.Get("b", 0), 2);
}

TEST_F(SaveServiceTest, QuitWritesToo) {
    SaveService save;
    save.Set("k", 5);
    save.OnQuit();
    EXPECT_EQ(SaveService().Get("k", 0), 5);
}

TEST_F(SaveServiceTest, UnreadableFileIsKeptAsideAndNeverOverwritten) {
    const std::string garbage = "{ this is not a save file";
    ASSERT_TRUE(engine::Files::WriteAtomic(MainPath(), garbage));

    SaveService save;
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "Reading error: "));
    EXPECT_FALSE(log.Contains("first time"));
    EXPECT_EQ(save.Data().Count(), 0u); // the game starts with defaults
    ASSERT_EQ(AsideCopies().size(), 1u);
    EXPECT_EQ(engine::Files::ReadText(temp.path() / AsideCopies()[0]), garbage);
    EXPECT_TRUE(log.Contains(AsideCopies()[0]));

    save.Set("k", 1);
    save.OnLostFocus();
    EXPECT_EQ(engine::Files::ReadText(temp.path() / AsideCopies()[0]), garbage);
    EXPECT_EQ(SaveService().Get("k", 0), 1);
}

TEST_F(SaveServiceTest, TheBackupStandsInForALostFile) {
    {
        SaveService save;
        save.Set("level", 10);
        save.Write();
        save.Set("level", 11);
        save.Write(); // the file with 10 becomes the backup
    }
    EXPECT_EQ(SaveService().Get("level", 0), 11);
    ASSERT_TRUE(engine::Files::IsFile(BackupPath()));

    // The main file is damaged: it goes aside and the backup is read.
    ASSERT_TRUE(engine::Files::WriteAtomic(MainPath(), std::string("\0\0\0", 3)));
    log.Clear();
    SaveService save;
    EXPECT_EQ(save.Get("level", 0), 10);
    EXPECT_TRUE(log.Contains("backup"));
    EXPECT_EQ(AsideCopies().size(), 1u);

    // The main file is gone altogether (a crash between the two renames): the backup again, no first run.
    ASSERT_TRUE(engine::Files::Delete(MainPath()));
    log.Clear();
    SaveService afterCrash;
    EXPECT_EQ(afterCrash.Get("level", 0), 10);
    EXPECT_FALSE(log.Contains("first time"));
}

TEST_F(SaveServiceTest, TheBackupIsTheLastGoodCopyNeverTheFirstEmptySave) {
    const std::string used = "Korvel.DataService.UsedTargetWords";
    const std::string seed = "Korvel.DataService.TargetWordSeedIndex";
    const std::string emptySave = foundation::SaveFileFormat::Write(foundation::SaveData());
    auto backupText = [&] { return engine::Files::ReadText(BackupPath()).value_or("<missing>"); };
    {
        SaveService save; // the first run writes an empty file
        save.Set(used, std::vector<std::string>{"CRANE"});
        save.Set(seed, 417);
        save.OnLostFocus();
        // Nothing earlier is worth keeping: the backup holds what was just written.
        EXPECT_NE(backupText(), emptySave);
        EXPECT_EQ(backupText(), FileText());
    }
    {
        SaveService save;
        const std::string firstSession = FileText();
        save.Set(used, std::vector<std::string>{"CRANE", "PLAGE"});
        save.OnLostFocus();
        EXPECT_EQ(backupText(), firstSession); // the copy before the current one
        save.OnQuit();                         // nothing changed: the backup stays the older copy
        EXPECT_EQ(backupText(), firstSession);
    }

    // The main file is lost: the restore keeps the used words and the seed of the last good copy.
    ASSERT_TRUE(engine::Files::WriteAtomic(MainPath(), std::string("garbage")));
    SaveService restored;
    EXPECT_EQ(restored.Get(used, std::vector<std::string>{}), std::vector<std::string>{"CRANE"});
    EXPECT_EQ(restored.Get(seed, 0), 417);

    // The next write after a restore leaves that copy as the backup and writes a new main file.
    const std::string kept = backupText();
    restored.Set(used, std::vector<std::string>{"CRANE", "TIGRE"});
    restored.OnLostFocus();
    EXPECT_EQ(backupText(), kept);
    EXPECT_EQ(SaveService().Get(used, std::vector<std::string>{}),
              (std::vector<std::string>{"CRANE", "TIGRE"}));
}

TEST_F(SaveServiceTest, TheReplacedFileBecomesTheBackupWithoutASecondWrite) {
    auto inode = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    SaveService save;
    save.Set("k", 1);
    save.Write();
    save.Set("k", 2);
    const ino_t before = inode(MainPath());
    save.Write();
    // The very file that held k = 1 is now the backup; the new data went to a new file.
    EXPECT_EQ(inode(BackupPath()), before);
    EXPECT_NE(inode(MainPath()), before);
    EXPECT_EQ(SaveService().Get("k", 0), 2);
    EXPECT_EQ(FilesHere(), (std::vector<std::string>{"Save.dat", "Save.dat.bak"})); // no temporaries left
}

TEST_F(SaveServiceTest, BothCopiesUnreadableGivesDefaultsAndKeepsBoth) {
    ASSERT_TRUE(engine::Files::WriteAtomic(MainPath(), std::string("broken main")));
    ASSERT_TRUE(engine::Files::WriteAtomic(BackupPath(), std::string("broken backup")));
    SaveService save;
    EXPECT_EQ(save.Data().Count(), 0u);
    EXPECT_EQ(AsideCopies().size(), 2u);
    EXPECT_FALSE(engine::Files::Exists(MainPath()));
}

TEST_F(SaveServiceTest, AFailedWriteIsReportedNotClaimed) {
    SaveService save;
    save.Set("k", 1);
    // Something that cannot be replaced by a file sits where the save file goes.
    ASSERT_TRUE(engine::Files::Delete(MainPath()));
    ASSERT_TRUE(engine::Files::CreateFolders(temp.path() / "Save.dat" / "in-the-way"));
    log.Clear();
    EXPECT_FALSE(save.Write());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "Writing error: "));
    EXPECT_FALSE(log.Contains("Writing save data to disk..."));
    EXPECT_TRUE(engine::Files::IsFolder(temp.path() / "Save.dat" / "in-the-way"));
}

TEST_F(SaveServiceTest, DeleteSaveRemovesEveryCopy) {
    {
        SaveService save;
        save.Set("k", 1);
        save.Write();
        save.Set("k", 2);
        save.Write();
    }
    ASSERT_TRUE(
        engine::Files::WriteAtomic(temp.path() / "Save.dat.corrupt-20260101T000000Z", std::string("old")));
    ASSERT_TRUE(engine::Files::WriteAtomic(temp.path() / "notes.txt", std::string("not ours")));

    SaveService save;
    log.Clear();
    save.DeleteSave(true);
    EXPECT_EQ(save.Data().Count(), 0u);
    EXPECT_FALSE(save.HasSave());
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"notes.txt"});
    EXPECT_TRUE(log.Contains("Save deleted successfully: " + MainPath()));

    // The emptied store comes back at the next pause, and no backup brings the old data back.
    save.OnLostFocus();
    EXPECT_TRUE(save.HasSave());
    EXPECT_FALSE(engine::Files::Exists(BackupPath()));
    EXPECT_EQ(SaveService().Data().Count(), 0u);

    log.Clear();
    ASSERT_TRUE(engine::Files::Delete(MainPath()));
    save.Set("x", 1);
    save.DeleteSave(false);
    EXPECT_TRUE(log.Contains("There is no save data to delete!"));
    EXPECT_FALSE(save.Has("x"));
    EXPECT_FALSE(log.Contains("Save deleted successfully"));
}

} // namespace
