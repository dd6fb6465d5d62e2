/*
 * Checks a file cache in which an entry is stored under the SHA-1 of its key, coded with a
 * repeating XOR key, as either a temporary or a persistent entry. A temporary entry carries its
 * expiry inside the file, while a persistent one has a side file with its fetch time and lifetime,
 * which the expiry sweep reads. The tests save and read through entry objects, move the wall clock
 * by hand, and then look at the files on disk. Damaged, misdirected and extreme side files show
 * what the sweep removes and what it must leave alone.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/cache/CacheEnvironment.h"
#include "cloud/cache/CacheService.h"
#include "cloud/cache/Digest.h"
#include "cloud/cache/SHA1CacheLocator.h"
#include "cloud/cache/XorEncoderDecoder.h"
#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Opened as binary, because coded bytes must not go through newline translation. A missing file
// gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folder first and replaces an existing file. The stream is a temporary, so the
// file is flushed and closed when the statement ends.
void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DigestTest, NamesAreTheSha1OfTheKeysUtf8Bytes) {
    // The empty key is valid and has a digest of its own. SHA-1 appends at least 9 bytes, so 56 +
    // 9 = 65 passes the 64-byte block and needs a second one; the escaped row checks bytes above
    // 127.
    const std::pair<std::string, std::string> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"\xC3\xA7\xC4\x9F\xE2\x86\x92", "45d35b8a37105ea73e13470bfca9a05e5372ec3d"},
        {"leveldatamain", "cad55e17718db772a17b870fab0c31c6b6b8d1ac"},
    };
    for (const auto& [key, digest] : cases)
        EXPECT_EQ(cloud::Digest::SHA1(key), digest) << key;
    cloud::SHA1CacheLocator locator;
    EXPECT_EQ(locator.CreateCachePath("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    const std::vector<std::string> paths{"a9993e364706816aba3e25717850c26c9cd0d89d", "zz",
                                         "a9993e364706816aba3e25717850c26c9cd0d89d_cacheDetail.txt"};
    // Both the entry and its side file are found, since the side file's name begins with the same
    // digest; the order of the input is kept.
    EXPECT_EQ(locator.GetSameKeyCachePathes("abc", paths), (std::vector<std::string>{paths[0], paths[2]}));
}

TEST(XorEncoderDecoderTest, RepeatsTheKeyAndUndoesItself) {
    cloud::XorEncoderDecoder coder(std::string("k3y!ab"));
    const std::vector<std::uint8_t> data{1, 2, 3, 250, 0, 77, 9, 8};
    const auto coded = coder.Encode(data);
    ASSERT_EQ(coded.size(), data.size());
    // The key has six bytes, so index 6 wraps round to 6 % 6 = 0.
    EXPECT_EQ(coded[6], 9 ^ 'k'); // byte 6 takes key byte 0
    EXPECT_EQ(coder.Decode(coded), data);
    EXPECT_TRUE(coder.Encode({}).empty());
    // Longer than the coder's blocks, with a key length that does not divide them.
    for (const std::string key : {"k3y!ab", "seven77", "x"}) {
        // An odd size that neither 6 nor 7 divides: 2049 leaves 3 and 5. The data ends in the
        // middle of a key repetition and leaves a tail after even-sized blocks.
        std::vector<std::uint8_t> long_(2049);
        for (std::size_t i = 0; i < long_.size(); ++i)
            long_[i] = static_cast<std::uint8_t>(i * 31 + 7);
        const auto longCoded = cloud::XorEncoderDecoder(key).Encode(long_);
        ASSERT_EQ(longCoded.size(), long_.size());
        // Each byte is checked against the plain definition of the coding, so a key position lost
        // between blocks shows up at its exact index.
        for (std::size_t i = 0; i < long_.size(); ++i)
            ASSERT_EQ(longCoded[i], long_[i] ^ static_cast<std::uint8_t>(key[i % key.size()])) << key << " " << i;
    }
    // Covers the string and the byte constructor. The unary plus turns the lambdas into plain
    // function pointers, which gives both list elements the same type.
    for (auto make : {+[] { cloud::XorEncoderDecoder(std::string()); },
                      +[] { cloud::XorEncoderDecoder(std::vector<std::uint8_t>{}); }}) {
        try {
            make();
            // Reached when the constructor did not throw; without this line such a case would pass
            // unnoticed.
            ADD_FAILURE() << "an empty key was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "key length must be greater than 0");
        }
    }
}

struct CacheServiceTest : testsupport::SceneFixture {
    CacheServiceTest() {
        // Member initialisers run before this body, so the service already exists when the folders
        // are set. It therefore has to look them up when it is used, not when it is constructed.
        engine::Paths::SetPersistentDataPath(folder.path() / "data");
        engine::Paths::SetTemporaryCachePath(folder.path() / "cache");
        // A fixed start makes stored times predictable, down to the exact text that one test
        // expects in the file.
        loop.clock().SetUtcStart(std::chrono::sys_days(std::chrono::year(2026) / 12 / 27));
    }

    // Moves the wall clock by shifting its start. No frame runs, so hours pass without any game
    // time.
    void Advance(std::chrono::system_clock::duration by) {
        loop.clock().SetUtcStart(loop.clock().utcNow() + by);
    }
    // Another key gives a service that finds the same files but cannot decode them.
    std::shared_ptr<cloud::CacheService> Service(const std::string& key = "pL3m9x") {
        return std::make_shared<cloud::CacheService>(std::make_shared<cloud::XorEncoderDecoder>(key));
    }
    // Saves or reads an entry whose work is expected to finish inside the call. Result() would
    // throw for a failed task, so a test that expects a failed save must call Save itself.
    template <typename Entry> static bool Run(const std::shared_ptr<Entry>& entry, bool save) {
        auto task = save ? entry->Save() : entry->Read();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // The path of a persistent entry; adding "_cacheDetail.txt" gives its side file.
    std::string Persistent(const std::string& key) {
        return cloud::CacheService::PERSISTENT_CACHE_DIR() + cloud::Digest::SHA1(key);
    }

    // Declared before the service, so the folder is created first and destroyed after it.
    test::TempFolder folder;
    std::shared_ptr<cloud::CacheService> cache = Service();
    core::LogCapture log;
};

TEST_F(CacheServiceTest, TemporaryEntriesCarryTheirOwnExpiry) {
    auto saved = cache->CreateTempCache<std::string>("words");
    saved->SetObjectToCache("APPLE").SetExpiration(3h);
    EXPECT_TRUE(Run(saved, true));
    EXPECT_TRUE(log.Contains("Set Cache Path: " + saved->GetSaveKey()));
    EXPECT_EQ(saved->GetSaveKey(),
              (folder.path() / "cache").string() + "/kgcache/" + cloud::Digest::SHA1("words"));

    // A second entry object for the same key starts without a value, so what it returns has come
    // from the file.
    auto read = cache->CreateTempCache<std::string>("words");
    // One second before the expiry; the later step of two seconds goes one second past it.
    Advance(3h - 1s);
    EXPECT_TRUE(Run(read, false));
    EXPECT_EQ(read->GetObject(), "APPLE");
    EXPECT_FALSE(read->IsExpired());
    EXPECT_TRUE(log.Contains("Read From Cache IsExpired: False"));
    Advance(2s);
    EXPECT_TRUE(read->IsExpired());
    EXPECT_TRUE(Run(read, false)); // expired entries still read; callers ask IsExpired
    EXPECT_TRUE(log.Contains("Read From Cache IsExpired: True"));

    // Without SetExpiration the lifetime is zero, so one millisecond after the save the entry has
    // expired, though its value can still be read.
    auto zero = cache->CreateTempCache<int>("zero");
    zero->SetObjectToCache(7);
    EXPECT_TRUE(Run(zero, true));
    Advance(1ms);
    auto again = cache->CreateTempCache<int>("zero");
    EXPECT_TRUE(Run(again, false));
    EXPECT_TRUE(again->IsExpired());
    EXPECT_EQ(again->GetObject(), 7);

    // A missing file is an ordinary miss: false, with no exception.
    EXPECT_FALSE(Run(cache->CreateTempCache<int>("missing"), false));
}

TEST_F(CacheServiceTest, TheFileIsCodedAndItsRecordIsOrdered) {
    auto entry = cache->CreateTempCache<std::string>("k");
    entry->SetObjectToCache("VALUE").SetExpiration(1h);
    Run(entry, true);
    const std::string stored = ReadText(entry->GetSaveKey());
    EXPECT_EQ(stored.find("VALUE"), std::string::npos);
    cloud::XorEncoderDecoder coder(std::string("pL3m9x"));
    // Decodes by hand with the fixture's default key; the two must stay equal for this test to
    // read the file.
    const auto plain = coder.Decode(std::vector<std::uint8_t>(stored.begin(), stored.end()));
    const std::string text(plain.begin(), plain.end());
    EXPECT_EQ(text.rfind("{\"AppVersion\":", 0), 0u) << text;
    // CacheTime holds the moment of expiry, not of saving: the clock starts at midnight on 27
    // December and the lifetime is one hour, hence 01:00.
    EXPECT_NE(text.find(",\"CacheTime\":\"2026-12-27T01:00:00.0000000Z\",\"objectToCache\":\"VALUE\"}"),
              std::string::npos)
        << text;

    auto plainEntry = cache->CreateTempCache<std::string>("plain");
    // With coding off, the value stands in the file as plain text.
    plainEntry->SetObjectToCache("SEEN").SetEncode(false);
    Run(plainEntry, true);
    EXPECT_NE(ReadText(plainEntry->GetSaveKey()).find("SEEN"), std::string::npos);
}

// Cached files are untrusted: one that does not decode or parse is dropped, so the value is fetched again.
TEST_F(CacheServiceTest, AnEntryThatDoesNotDecodeOrParseIsDropped) {
    auto entry = cache->CreateTempCache<std::string>("k");
    entry->SetObjectToCache("V").SetExpiration(1h);
    Run(entry, true);
    const std::string path = entry->GetSaveKey();

    auto otherKey = Service("zzzzzz")->CreateTempCache<std::string>("k");
    // Decoding with another key gives bytes that do not parse, which counts as a damaged entry.
    EXPECT_FALSE(Run(otherKey, false));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "Cache Read Failed Error: "));
    // The failed read deletes the file, so the service that holds the right key has lost the entry
    // too.
    EXPECT_FALSE(fs::exists(path));

    const std::vector<std::pair<const char*, std::string>> broken = {
        {"truncated", "{\"AppVersion\":\"1\",\"CacheTi"},
        {"wrong value type",
         "{\"AppVersion\":\"1\",\"CacheTime\":\"2027-01-01T00:00:00Z\",\"objectToCache\":5}"},
        {"no time", "{\"AppVersion\":\"1\",\"objectToCache\":\"V\"}"},
        {"bad time", "{\"CacheTime\":\"tomorrow\",\"objectToCache\":\"V\"}"},
        {"not UTF-8", "\xff\xfe\x00"},
    };
    for (const auto& [name, text] : broken) {
        SCOPED_TRACE(name);
        auto plain = cache->CreateTempCache<std::string>("raw");
        // Coding is off so that the broken text reaches the parser exactly as written.
        plain->SetEncode(false);
        // The rows share one path. The failed read removes the file each time, so the next row
        // starts without it.
        WriteText(plain->GetSaveKey(), text);
        EXPECT_FALSE(Run(plain, false));
        EXPECT_FALSE(fs::exists(plain->GetSaveKey()));
    }
}

TEST_F(CacheServiceTest, OneKeyGivesTwoIndependentFilesOfTheSameName) {
    auto temp = cache->CreateTempCache<std::string>("same");
    temp->SetObjectToCache("T");
    Run(temp, true);
    auto persistent = cache->CreatePersistentCache<std::string>("same", true);
    persistent->SetObjectToCache("P");
    Run(persistent, true);
    const fs::path a(temp->GetSaveKey()), b(persistent->GetSaveKey());
    // The name depends on the key alone and the folder on the kind of entry, so the two cannot
    // overwrite each other. Forty characters are the 20 digest bytes in hex.
    EXPECT_EQ(a.filename(), b.filename());
    EXPECT_NE(a.parent_path(), b.parent_path());
    EXPECT_EQ(a.filename().string().size(), 40u);
    EXPECT_TRUE(fs::exists(b.string() + "_cacheDetail.txt"));
    EXPECT_FALSE(fs::exists(a.string() + "_cacheDetail.txt"));
    EXPECT_TRUE(cache->CheckCreateCacheDirectory());
    EXPECT_TRUE(fs::is_directory(folder.path() / "data" / "kgcache"));
}

TEST_F(CacheServiceTest, PersistentEntriesKeepASideFileThatEachReadRenews) {
    // Without a type argument the entry holds raw bytes, so its file is exactly as long as its
    // value.
    auto bytes = cache->CreatePersistentCache("blob", true);
    bytes->SetObjectToCache({1, 2, 3, 4});
    EXPECT_TRUE(Run(bytes, true));
    const std::string side = Persistent("blob") + "_cacheDetail.txt";
    auto detail = cloud::PersistentCacheDetail::Parse(ReadText(side));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->CachePath, Persistent("blob"));
    EXPECT_EQ(detail->FileSize, 4);
    // 48 hours is the lifetime when none is given, and the steps below are chosen around it.
    EXPECT_EQ(detail->expireInHours, 48);
    EXPECT_TRUE(detail->canExpire);
    EXPECT_EQ(ReadText(side).rfind("{\"CachePath\":", 0), 0u);

    Advance(30h);
    auto read = cache->CreatePersistentCache("blob", true);
    EXPECT_TRUE(Run(read, false));
    EXPECT_EQ(read->GetObject(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // Reading moves the fetch time to now, so the lifetime counts from the last use and not from
    // the save.
    EXPECT_EQ(cloud::PersistentCacheDetail::Parse(ReadText(side))->lastFetchTime, loop.clock().utcNow());

    // 30 hours after the read (60 after the save) the entry is still young enough.
    Advance(30h);
    // Counted from the save the age would be 60 hours, over the limit of 48; counted from the read
    // it is 30, so the entry stays.
    cache->ClearExpiredCache().Result();
    EXPECT_TRUE(fs::exists(Persistent("blob")));

    WriteText(Persistent("blob"), "x"); // decodes to bytes that are not what a value entry holds
    auto value = cache->CreatePersistentCache<std::vector<int>>("blob", true);
    EXPECT_FALSE(Run(value, false));
    EXPECT_TRUE(log.Contains("Cache Read Failed Error: "));
    EXPECT_FALSE(fs::exists(Persistent("blob")));
    // A failed read removes the side file together with the entry, so no orphan is left behind.
    EXPECT_FALSE(fs::exists(side));
}

TEST_F(CacheServiceTest, TheSweepRemovesOnlyTheVisitedEntryAndItsOwnSideFile) {
    // Stores the key as its own value; saving a key again renews its fetch time.
    const auto save = [&](const std::string& key, bool canExpire) {
        auto entry = cache->CreatePersistentCache<std::string>(key, canExpire);
        entry->SetObjectToCache(key);
        Run(entry, true);
    };
    save("old", true);
    save("kept", false);
    save("young", true);
    save("empty-side", true);
    save("broken-side", true);
    save("pointing-out", true);
    save("pointing-in", true);
    // An entry without a side file, the reverse of the orphan on the next line.
    WriteText(Persistent("lonely"), "no side file");
    WriteText(Persistent("orphan") + "_cacheDetail.txt", "{}"); // a side file without its entry
    WriteText(Persistent("empty-side") + "_cacheDetail.txt", "");
    WriteText(Persistent("broken-side") + "_cacheDetail.txt", "{not json");

    // Side files that name a file outside the cache, or another entry, as their path.
    const std::string victim = (folder.path() / "data" / "profile.json").string();
    WriteText(victim, "the player's data");
    // Changes the path alone and keeps time and lifetime valid, so the entry expires normally and
    // the sweep has to decide which file to delete.
    const auto pointAt = [&](const std::string& key, const std::string& target) {
        auto detail = *cloud::PersistentCacheDetail::Parse(ReadText(Persistent(key) + "_cacheDetail.txt"));
        detail.CachePath = target;
        WriteText(Persistent(key) + "_cacheDetail.txt", core::WriteJson(detail.ToJson()));
    };
    pointAt("pointing-out", victim);
    pointAt("pointing-in", Persistent("kept"));

    Advance(47h);
    // Saved again one hour before the sweep, which resets its age.
    save("young", true);
    Advance(1h); // "young" is 1 hour old, the others 48

    // The others are exactly 48 hours old, so reaching the limit is already enough to expire.
    cache->ClearExpiredCache().Result();
    // "kept" stays because it may not expire. Entries whose side file is missing, empty or
    // unreadable go, and the two misdirected ones are deleted at their own paths.
    const std::pair<const char*, bool> expected[] = {
        {"old", false},         {"kept", true},    {"young", true},         {"empty-side", false},
        {"broken-side", false}, {"lonely", false}, {"pointing-out", false}, {"pointing-in", false},
    };
    for (const auto& [key, present] : expected) {
        EXPECT_EQ(fs::exists(Persistent(key)), present) << key;
        EXPECT_EQ(fs::exists(Persistent(key) + "_cacheDetail.txt"), present && std::string(key) != "lonely")
            << key;
    }
    // The path inside a side file must not decide what is deleted; otherwise this file outside the
    // cache would be gone.
    EXPECT_TRUE(fs::exists(victim));
    EXPECT_EQ(ReadText(victim), "the player's data");
    // This entry was named by "pointing-in", yet both of its files survive the removal of that
    // entry.
    EXPECT_TRUE(fs::exists(Persistent("kept") + "_cacheDetail.txt"));
    // The sweep goes by entries, so a side file without one is never reached and stays.
    EXPECT_TRUE(fs::exists(Persistent("orphan") + "_cacheDetail.txt"));
}

TEST_F(CacheServiceTest, AFailedEntryWriteLeavesItsSideFileWhichSweepsLeaveAlone) {
    fs::create_directories(Persistent("blocked")); // the entry path cannot be written as a file
    auto entry = cache->CreatePersistentCache<std::string>("blocked", true);
    entry->SetObjectToCache("V");
    // Save is called directly because the task is expected to fail, and reading its result would
    // throw.
    auto task = entry->Save();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    // The side file is written before the entry, so it is already there when the entry's own write
    // fails.
    EXPECT_TRUE(fs::exists(Persistent("blocked") + "_cacheDetail.txt"));
    Advance(100h);
    cache->ClearExpiredCache().Result();
    // After 100 hours the lifetime is long over, but the path holds a folder and no entry file, so
    // the sweep leaves the side file in place.
    EXPECT_TRUE(fs::exists(Persistent("blocked") + "_cacheDetail.txt"));
    // The leftover side file still counts towards the total.
    EXPECT_GT(cache->CalculateTotalCacheSize(), 0.0);
}

TEST_F(CacheServiceTest, TheTotalSizeCountsEntriesAndSideFiles) {
    EXPECT_EQ(cache->CalculateTotalCacheSize(), 0.0);
    auto entry = cache->CreatePersistentCache("b", false);
    // The parentheses matter: they make a hundred bytes of value 7, where braces would make two
    // elements.
    entry->SetObjectToCache(std::vector<std::uint8_t>(100, 7));
    Run(entry, true);
    const auto side = fs::file_size(Persistent("b") + "_cacheDetail.txt");
    // XOR coding keeps the length, so the entry adds exactly 100 bytes to its side file.
    EXPECT_EQ(cache->CalculateTotalCacheSize(), static_cast<double>(100 + side));
}

TEST(UtcTimeTextTest, ReadsBackWhatItWrites) {
    // A leap day with a fraction in microseconds: 234567 is written with seven digits as .2345670.
    const auto time = std::chrono::sys_days(std::chrono::year(2024) / 2 / 29) + 23h + 59min + 58s + 234567us;
    const std::string text = cloud::FormatUtcTime(time);
    EXPECT_EQ(text, "2024-02-29T23:59:58.2345670Z");
    EXPECT_EQ(cloud::ParseUtcTime(text), time);
    // The fraction is optional when reading; without it the time falls on the whole second.
    EXPECT_EQ(cloud::ParseUtcTime("2024-02-29T23:59:58Z"), time - 234567us);
    // Refused are an empty text, 30 February, a missing Z, a space in place of the T, a point
    // without digits and hour 24.
    for (const char* bad : {"", "2024-02-30T00:00:00Z", "2024-02-29T23:59:58", "2024-02-29 23:59:58Z",
                            "2024-02-29T23:59:58.Z", "2024-02-29T24:00:00Z"})
        EXPECT_FALSE(cloud::ParseUtcTime(bad).has_value()) << bad;
}

} // namespace

TEST_F(CacheServiceTest, CacheTimesAtTheEndsOfTheClockNeitherOverflowNorKeepAnEntryForEver) {
    // The clock counts nanoseconds, so it holds only the years 1678 to 2262.
    const std::pair<const char*, bool> times[] = {
        {"1677-09-21T00:00:00Z", false}, {"0001-01-01T00:00:00Z", false}, {"9999-12-31T23:59:59Z", false},
        {"2262-04-12T00:00:00Z", false}, {"1678-01-01T00:00:00Z", true},  {"2262-04-10T00:00:00Z", true},
    };
    // A signed 64-bit count of nanoseconds from 1970 runs from about 00:12:43 on 21 September 1677
    // to 23:47:16 on 11 April 2262. The first row is minutes too early and the fourth minutes too
    // late, so neither can be read.
    for (auto [text, readable] : times)
        EXPECT_EQ(cloud::ParseUtcTime(text).has_value(), readable) << text;

    // An entry fetched in 1678 is older than the clock can count from now: it has expired.
    auto entry = cache->CreatePersistentCache<std::string>("ancient", true);
    entry->SetObjectToCache("value");
    Run(entry, true);
    const auto side = Persistent("ancient") + "_cacheDetail.txt";
    auto detail = *cloud::PersistentCacheDetail::Parse(ReadText(side));
    // From 1678 to the test's 2026 is about 348 years, while such a count spans about 292 either
    // way. A plain subtraction would overflow; the age has to stop at the largest value so that
    // the entry looks old and not new.
    detail.lastFetchTime = *cloud::ParseUtcTime("1678-01-01T00:00:00Z");
    WriteText(side, core::WriteJson(detail.ToJson()));
    auto future = cache->CreatePersistentCache<std::string>("future", true);
    future->SetObjectToCache("value");
    Run(future, true);
    const auto futureSide = Persistent("future") + "_cacheDetail.txt";
    // Read as a valid time, the year 9999 would keep the entry for thousands of years. It does not
    // fit the clock, so the side file counts as unreadable and the entry is removed.
    WriteText(futureSide, R"({"CachePath":"x","lastFetchTime":"9999-01-01T00:00:00Z","expireInHours":1,"canExpire":true})");

    cache->ClearExpiredCache().Result();
    EXPECT_FALSE(fs::exists(Persistent("ancient")));
    EXPECT_FALSE(fs::exists(Persistent("future"))) << "a side file the clock cannot hold is unreadable";
    // The first argument is the start and the second the end: the widest span forwards stops at
    // the maximum, and the same span backwards at the minimum.
    EXPECT_EQ(cloud::SaturatedSince(core::UtcTime::min(), core::UtcTime::max()), core::UtcTime::duration::max());
    EXPECT_EQ(cloud::SaturatedSince(core::UtcTime::max(), core::UtcTime::min()), core::UtcTime::duration::min());
}
