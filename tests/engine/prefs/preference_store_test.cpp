/*
 * Checks a store of typed ints, floats and strings kept as JSON in prefs.json, and the static
 * PlayerPrefs calls that work on top of it. Setters change memory and Save writes the file, so the
 * tests read back through a second PreferenceStore on the same folder, which can know just what
 * reached the disk. The damage tests plant a file before building the store, then compare the
 * values, the copy set aside and the log. The PlayerPrefs tests set the data path first, and the
 * last one shows that saves made within a frame are held until it ends.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace {
using engine::Files;
using engine::PreferenceStore;
namespace fs = std::filesystem;

// Stands for a value that must not reach the log; the tests search the captured log for a
// distinctive part of it.
constexpr const char* kSecret = "ya29.s3cr3t-token";

// A folder that cannot be listed gives an empty list, so a caller sees a wrong count and not an
// exception.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : Files::List(folder).value_or(std::vector<engine::FolderEntry>{}))
        names.push_back(e.name);
    return names;
}

// rfind with position 0 can match at the start alone, which makes it a prefix test. The plain
// prefs.json lacks the suffix and is not counted.
std::vector<std::string> CorruptCopies(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& name : Names(folder))
        if (name.rfind("prefs.json.corrupt-", 0) == 0) names.push_back(name);
    return names;
}

TEST(PreferenceStore, ValuesAndTheirTypesSurviveANewInstance) {
    test::TempFolder tmp;
    // Mixes characters JSON must escape with a two-byte and a four-byte UTF-8 sequence.
    const std::string text = "quote \" backslash \\ newline \n unicode \xC3\xA9\xF0\x9F\x98\x80";
    {
        // The block ends this store before the next one opens, so the values below can come from
        // the file alone.
        PreferenceStore store(tmp.path());
        store.SetInt("KorvelFramework.SessionCountKey", 12);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("whole", 3.0f);
        // JSON has no number for NaN or infinity, so these two need a form of their own in the
        // file.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetString("Lang", "de");
        store.SetString("text", text);
        store.SetString("", "empty key");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(tmp.path());
    EXPECT_EQ(reopened.GetInt("KorvelFramework.SessionCountKey"), 12);
    EXPECT_EQ(reopened.GetInt("min"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("max"), INT_MAX);
    // Compared exactly: the file must carry enough digits to give back the same float.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reopened.GetFloat("whole"), 3.0f);
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
    EXPECT_EQ(reopened.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(reopened.GetString("Lang"), "de");
    EXPECT_EQ(reopened.GetString("text"), text);
    EXPECT_EQ(reopened.GetString(""), "empty key");
    // A whole float stays a float and is not read as an integer.
    EXPECT_EQ(reopened.GetInt("whole", -1), -1);
    // Three ints, four floats and three strings; the failed GetInt above added no key.
    EXPECT_EQ(reopened.Keys().size(), 10u);
}

TEST(PreferenceStore, TheFileIsReadableJsonWithTypedEntries) {
    test::TempFolder tmp;
    PreferenceStore store(tmp.path());
    // Set in the order b, a, c, while the expected text runs a, b, c: the entries come out sorted
    // by key.
    store.SetString("b", "x");
    store.SetInt("a", 5);
    store.SetFloat("c", 5.0f);
    ASSERT_TRUE(store.Save());
    const auto text = Files::ReadText(tmp / "prefs.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find('\n'), std::string::npos);
    auto doc = core::ParseJson(*text);
    ASSERT_TRUE(doc);
    const auto& entries = (*doc.value)["entries"];
    // The entries are written again in compact form, so the layout of the file does not matter
    // here. The float keeps its decimal point as 5.0, unlike the int 5.
    EXPECT_EQ(
        core::WriteJson(entries),
        R"({"a":{"type":"int","value":5},"b":{"type":"string","value":"x"},"c":{"type":"float","value":5.0}})");
}

// Getters do not convert, even where it would be lossless: the int 1 is not read as 1.0, nor the
// string "1" as a number. A mismatch acts like an absent key and gives the caller's default, while
// HasKey ignores the type.
TEST(PreferenceStore, AKeyOfAnotherTypeGivesTheDefault) {
    test::TempFolder tmp;
    PreferenceStore store(tmp.path());
    store.SetInt("int", 1);
    store.SetFloat("float", 1.5f);
    store.SetString("string", "1");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetString("float"), "");
    EXPECT_EQ(store.GetInt("absent", 9), 9);
    EXPECT_TRUE(store.HasKey("float"));
    // Setting another type replaces the value.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    test::TempFolder tmp;
    {
        PreferenceStore store(tmp.path());
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("drop");
        // Deleting a key that does not exist must do no harm to the rest.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("drop"));
        ASSERT_TRUE(store.Save());
    }
    {
        // A fresh store shows that the deletion reached the file and not just the first store's
        // memory.
        PreferenceStore store(tmp.path());
        EXPECT_TRUE(store.HasKey("keep"));
        EXPECT_FALSE(store.HasKey("drop"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("keep"));
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(PreferenceStore(tmp.path()).Keys().empty());
}

TEST(PreferenceStore, ChangesReachTheDiskOnlyOnSave) {
    test::TempFolder tmp;
    PreferenceStore store(tmp.path());
    store.SetInt("a", 1);
    // Neither building a store nor setting a value creates the file.
    EXPECT_FALSE(Files::Exists(tmp / "prefs.json"));
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    // The live store already holds 2, while the file still has the 1 from the last save.
    EXPECT_EQ(PreferenceStore(tmp.path()).GetInt("a"), 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(tmp.path()).GetInt("a"), 2);
}

TEST(PreferenceStore, TheFileIsOwnerOnlyAndItsFolderIsCreated) {
    test::TempFolder tmp;
    // A mask of 0 strips no permission bits, so the modes below are the ones the code asked for.
    // Under a mask of 077 a file created with 0666 would also end as 0600 and the check would
    // prove nothing.
    test::ScopedUmask mask(0);
    PreferenceStore store(tmp / "data" / "nested");
    store.SetString("KorvelGames.Framework.Sondel.Session.AccountId", kSecret);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(test::ModeOf(tmp / "data" / "nested" / "prefs.json"), 0600u);
    EXPECT_EQ(test::ModeOf(tmp / "data" / "nested"), 0700u);

    // The folder is made once per store; one taken away while the game runs is made again.
    ASSERT_TRUE(Files::DeleteRecursive(tmp / "data"));
    // Only this key is set anew, yet both are read back below: a save writes the whole store, not
    // just the latest change.
    store.SetInt("after", 7);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(test::ModeOf(tmp / "data" / "nested"), 0700u);
    PreferenceStore reread(tmp / "data" / "nested");
    EXPECT_EQ(reread.GetInt("after"), 7);
    EXPECT_EQ(reread.GetString("KorvelGames.Framework.Sondel.Session.AccountId"), kSecret);
}

TEST(PreferenceStore, ACorruptFileIsMovedAsideAndNotOverwrittenUntilSave) {
    // Starts as a valid document and breaks off after the token, so a parse error that quoted its
    // input would show up in the log check.
    const std::string garbage =
        std::string(R"({"version":1,"entries":{"token":{"type":"string","value":")") + kSecret + "\"}, oops";
    // The cases in turn: broken JSON, an array at the top, a missing version, version 2, and bytes
    // that are not valid UTF-8.
    for (const std::string& bad : {garbage, std::string(R"([1,2,3])"), std::string(R"({"entries":{}})"),
                                   std::string(R"({"version":2,"entries":{}})"), std::string("\xff\xfe")}) {
        SCOPED_TRACE(bad);
        test::TempFolder tmp;
        ASSERT_TRUE(Files::WriteAtomic(tmp / "prefs.json", bad));
        // Opened before the store, so that it catches what loading reports.
        core::LogCapture log;
        PreferenceStore store(tmp.path());
        EXPECT_FALSE(store.HasKey("token"));
        EXPECT_TRUE(store.Keys().empty());

        const auto copies = CorruptCopies(tmp.path());
        ASSERT_EQ(copies.size(), 1u);
        // The copy must match the damaged file byte for byte, as it is the last trace of the
        // user's data.
        EXPECT_EQ(Files::ReadText(tmp / copies[0]), bad);
        EXPECT_EQ(test::ModeOf(tmp / copies[0]), 0600u);
        // The file is moved, not copied, so its name stays free until the next save.
        EXPECT_FALSE(Files::Exists(tmp / "prefs.json"));
        EXPECT_TRUE(log.Contains(core::LogSeverity::Error, (tmp / "prefs.json").string()));
        EXPECT_TRUE(log.Contains(copies[0]));

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(tmp.path()).GetInt("fresh"), 1);
        // Saving the new values leaves the copy as it was.
        EXPECT_EQ(Files::ReadText(tmp / copies[0]), bad);
        EXPECT_FALSE(log.Contains("s3cr3t"));
    }
}

TEST(PreferenceStore, UnreadableEntriesAreDroppedAndTheRestIsKept) {
    test::TempFolder tmp;
    // Three of the five entries cannot be used: 3000000000 is above INT_MAX (2147483647), one has
    // no type, and one names an unknown type. AccountId and count remain.
    const std::string original =
        std::string(R"({"version":1,"entries":{)") + R"("AccountId":{"type":"string","value":")" + kSecret +
        R"("},)" + R"("tooBig":{"type":"int","value":3000000000},)" + R"("noType":{"value":1},)" +
        R"("oddType":{"type":"long","value":1},)" + R"("count":{"type":"int","value":4}}})";
    ASSERT_TRUE(Files::WriteAtomic(tmp / "prefs.json", original));
    core::LogCapture log;
    {
        PreferenceStore store(tmp.path());
        EXPECT_EQ(store.GetString("AccountId"), kSecret);
        EXPECT_EQ(store.GetInt("count"), 4);
        EXPECT_FALSE(store.HasKey("tooBig"));
        EXPECT_FALSE(store.HasKey("noType"));
        EXPECT_FALSE(store.HasKey("oddType"));
    }
    const auto copies = CorruptCopies(tmp.path());
    ASSERT_EQ(copies.size(), 1u);
    // The copy keeps the dropped entries, which the rewritten file no longer has.
    EXPECT_EQ(Files::ReadText(tmp / copies[0]), original);
    // The readable part is on disk already, without a save.
    PreferenceStore reopened(tmp.path());
    EXPECT_EQ(reopened.GetString("AccountId"), kSecret);
    EXPECT_EQ(reopened.Keys().size(), 2u);
    // The log names the key that was dropped, but must not show stored values.
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "\"tooBig\""));
    EXPECT_FALSE(log.Contains("s3cr3t"));
}

TEST(PreferenceStore, AFailedSaveKeepsTheChangesForTheNextOne) {
    test::TempFolder tmp;
    // A plain file in the folder's place makes the save fail without relying on permissions, which
    // a privileged user could bypass.
    ASSERT_TRUE(Files::WriteAtomic(tmp / "blocker", "a file where the folder should be"));
    PreferenceStore store(tmp / "blocker");
    store.SetString("token", kSecret);
    core::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "blocker"));
    EXPECT_FALSE(log.Contains("s3cr3t"));
    EXPECT_EQ(store.GetString("token"), kSecret);

    ASSERT_TRUE(Files::Delete(tmp / "blocker"));
    // Nothing is set again before this call, so the failed save must have left the change pending.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(tmp / "blocker").GetString("token"), kSecret);
}

TEST(PlayerPrefs, TheStaticApiUsesTheStoreOfTheContextsDataFolder) {
    test::TempFolder tmp;
    {
        // Writes the file before PlayerPrefs is pointed at the folder, so the 3 read below must
        // have been loaded from disk.
        PreferenceStore earlier(tmp.path());
        earlier.SetInt("SondelSessionCount", 3);
        ASSERT_TRUE(earlier.Save());
    }
    engine::Paths::SetPersistentDataPath(tmp.path());
    EXPECT_EQ(engine::PlayerPrefs::Store().filePath(), tmp / "prefs.json");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SondelSessionCount"), 3);
    engine::PlayerPrefs::SetInt("SondelSessionCount", 4);
    engine::PlayerPrefs::SetString("LastUserId", "Local-1");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("LastUserId"));
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    {
        core::ProcessContext nextRun; // a new run of the app over the same folder
        // The new context has its own data path, so it is set again. The store made for it then
        // loads what the outer one saved.
        engine::Paths::SetPersistentDataPath(tmp.path());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SondelSessionCount"), 4);
        EXPECT_EQ(engine::PlayerPrefs::GetString("LastUserId"), "Local-1");
    }
    // The first run's store is still the one in use.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SondelSessionCount"), 4);
}

TEST(PlayerPrefs, TheSavesOfOneFrameAreOneWriteAtItsEnd) {
    test::TempFolder tmp;
    engine::Paths::SetPersistentDataPath(tmp.path());
    const fs::path file = tmp / "prefs.json";
    // Builds a new store per call, so it reports the file's content and not what PlayerPrefs holds
    // in memory; -1 means no such entry.
    auto onDisk = [&] { return PreferenceStore(tmp.path()).GetInt("Step", -1); };
    engine::FrameLoop loop;

    // Outside a frame a save writes at once.
    engine::PlayerPrefs::SetInt("Step", 0);
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_EQ(onDisk(), 0);

    std::vector<int> seenDuringTheFrame;
    const int id = loop.AddHook(engine::LoopStage::Update, 0, [&] {
        for (int step = 1; step <= 10; ++step) {
            engine::PlayerPrefs::SetInt("Step", step);
            // Within a frame true does not yet mean written: the file still holds 0 at this point.
            EXPECT_TRUE(engine::PlayerPrefs::Save());
            seenDuringTheFrame.push_back(onDisk());
        }
    });
    loop.RunFrame();
    // Without this the later frames would run the ten steps again and save once more.
    loop.RemoveHook(id);
    EXPECT_EQ(seenDuringTheFrame, std::vector<int>(10, 0)); // nothing written while the frame ran
    EXPECT_EQ(onDisk(), 10);                                // one write at its end, with the last value

    // A save that must not wait (the app goes to the background) writes at once, even in a frame.
    int seenAfterSaveNow = -1;
    const int now = loop.AddHook(engine::LoopStage::Update, 0, [&] {
        engine::PlayerPrefs::SetInt("Step", 11);
        EXPECT_TRUE(engine::PlayerPrefs::SaveNow());
        // Read inside the hook, because after the frame a delayed write would look the same.
        seenAfterSaveNow = onDisk();
    });
    loop.RunFrame();
    loop.RemoveHook(now);
    EXPECT_EQ(seenAfterSaveNow, 11);

    // A frame without saves writes nothing.
    const auto before = fs::last_write_time(file);
    // Taken after the previous frame has ended, so a write held for that frame's end is already
    // included.
    loop.RunFrame();
    EXPECT_EQ(fs::last_write_time(file), before);
}

} // namespace
