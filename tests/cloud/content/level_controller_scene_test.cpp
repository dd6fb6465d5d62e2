/*
 * Tests how level sets travel between the server document, the encoded cache entry and the value
 * the controller publishes. A load either takes a fresh entry or asks the server; a good answer is
 * checked, sorted, published and cached, and a failed one falls back to what is held or cached and
 * leaves a retry running. Most controller tests therefore set the entry, the fault and the clock
 * first, then look at the published set, the entry and the retry list. The remaining tests check
 * the document format alone: its limits, its number reading and the exact text it writes.
 */
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/BackoffCall.h"
#include "cloud/cache/CacheEnvironment.h"
#include "cloud/cache/CacheService.h"
#include "cloud/cache/XorEncoderDecoder.h"
#include "cloud/content/CloudContentFixture.h"
#include "cloud/content/LevelController.h"
#include "cloud/content/LevelSetDocument.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using services::firebase::CloudFault;
using services::firebase::LocalCloud;

// The defaults give a level that passes the checks, so a test names only the value it wants to
// vary; rows is stored as MaxStep.
core::Json Level(int order, int letters = 5, int rows = 6) {
    return core::Json{{"Order", order},      {"LevelType", 0},         {"LetterCount", letters},
                      {"IsAssisted", false}, {"AssistedPercent", 0.0}, {"MaxStep", rows}};
}

std::vector<std::string> Ids(const std::shared_ptr<cloud::LevelSet>& data) {
    std::vector<std::string> ids;
    for (const auto& level : data->Levels)
        ids.push_back(level.Id);
    return ids;
}

// Binary mode matters because the entry is encoded bytes, which must not go through newline
// translation. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct LevelControllerTest : contenttest::CloudContentFixture {
    LevelControllerTest() {
        // Stored out of order and with two equal Orders, so a load has to sort and also keep b1
        // before b2.
        SetLevels(core::Json{{"c", Level(3)}, {"a", Level(1, 4)}, {"b1", Level(2)}, {"b2", Level(2)}});
    }
    // Stops the retries while the backoff, the cache and the cloud still exist, since the base
    // destructor stops the cloud only after this.
    ~LevelControllerTest() override {
        for (const auto& [name, retry] : backoff->ExpBackoffs())
            retry->Stop();
    }

    static void SetLevels(const core::Json& document) {
        LocalCloud::AdminSetDocument("levels/main", document);
    }
    // Controllers made here share one cache and one backoff, so a second one acts like a later run
    // that finds the entry of the first.
    std::shared_ptr<cloud::LevelController> Make() {
        return std::make_shared<cloud::LevelController>(cache, backoff);
    }
    // The entry's file is named by the SHA-1 of its key, and the key is "leveldata" followed by
    // the name of the level set. This has to match the name the controller uses, or the tests
    // would look at the wrong file.
    std::string EntryPath() const {
        return cloud::CacheService::TEMP_CACHE_DIR() + cloud::Digest::SHA1("leveldatamain");
    }
    // Reads back through the same cache and coder the controller writes with, and fails the test
    // if the entry is absent or unreadable.
    std::shared_ptr<cloud::TempCache<cloud::LevelSet>> ReadEntry() {
        auto entry = cache->CreateTempCache<cloud::LevelSet>("leveldatamain");
        EXPECT_TRUE(entry->Read().Result());
        return entry;
    }
    // A retry is listed under the same key as the cache entry and leaves the list once a load
    // succeeds.
    bool Retrying() const { return backoff->ExpBackoffs().count("leveldatamain") == 1; }

    std::shared_ptr<cloud::CacheService> cache = std::make_shared<cloud::CacheService>(
        std::make_shared<cloud::XorEncoderDecoder>(std::string("pL3m9x")));
    std::shared_ptr<cloud::BackoffCall> backoff = std::make_shared<cloud::BackoffCall>();
};

TEST_F(LevelControllerTest, AServerLoadIsSortedPublishedAndCachedForThreeHours) {
    auto controller = Make();
    int published = 0;
    auto sub = controller->Level().Subscribe([&](const auto&) { ++published; });
    auto data = Await(controller->FetchLevelData("main", false));
    EXPECT_EQ(Ids(data), (std::vector<std::string>{"a", "b1", "b2", "c"}));
    // The caller gets the very object that was published, not an equal copy.
    EXPECT_EQ(controller->Level().Value(), data);
    EXPECT_EQ(published, 2); // the empty set at subscription, then the loaded one
    EXPECT_EQ(data->Levels[0].LetterCount, 4);
    EXPECT_FALSE(Retrying());

    auto entry = ReadEntry();
    EXPECT_EQ(entry->GetObject().Levels.size(), 4u);
    // The wall clock has moved while frames ran, so the three hours are counted from the present
    // reading and compared within a millisecond.
    const auto off = entry->ExpirationTime() - (loop.clock().utcNow() + 3h);
    EXPECT_LT(std::chrono::abs(off), 1ms);
    sub->Dispose();
}

// A second load used to append the fetched levels behind the held ones, doubling the set.
TEST_F(LevelControllerTest, ALaterLoadReplacesTheHeldSet) {
    auto controller = Make();
    Await(controller->FetchLevelData("main", false));
    SetLevels(core::Json{{"z", Level(1)}, {"y", Level(0)}});
    int published = 0;
    auto sub = controller->Level().Subscribe([&](const auto&) { ++published; });
    // The same controller goes to the server again although the entry it has just written is still
    // fresh; a new controller, as in the next test, is served from the entry.
    auto data = Await(controller->FetchLevelData("main", false));
    EXPECT_EQ(Ids(data), (std::vector<std::string>{"y", "z"}));
    // One call for the set held at subscription and one for its replacement. The new set arrives
    // whole and not level by level.
    EXPECT_EQ(published, 2);
    EXPECT_EQ(ReadEntry()->GetObject().Levels.size(), 2u);
    // The same again: still two levels.
    EXPECT_EQ(Await(controller->FetchLevelData("main", false))->Levels.size(), 2u);
    sub->Dispose();
}

TEST_F(LevelControllerTest, AFreshCacheEntryServesTheSetWithoutTheServer) {
    // The temporary controller lives until the end of the full expression, so it outlasts the
    // wait.
    Await(Make()->FetchLevelData("main", false));
    const std::string stored = ReadBytes(EntryPath());
    SetFault(CloudFault::Error);
    // One second short of the three hours, so the entry is at the end of its life but still valid.
    // The fault set above makes any trip to the server fail.
    Advance(3h - 1s);
    auto controller = Make();
    auto task = controller->FetchLevelData("main", false);
    ASSERT_TRUE(task.IsCompleted()); // no trip to the server
    EXPECT_EQ(task.Result()->Levels.size(), 4u);
    EXPECT_TRUE(log.Contains("Data Retrieved from Cache"));
    EXPECT_FALSE(Retrying());
    // A rewritten entry would carry a later CacheTime and so start its three hours again, and a
    // set could then stay in use without ever being refreshed.
    EXPECT_EQ(ReadBytes(EntryPath()), stored); // not written back
}

// The entry is written straight out rather than built as a document and dumped: its bytes must stay
// those of the dumped record, so entries written before still read and older builds read new ones.
TEST_F(LevelControllerTest, TheEntryHoldsTheBytesOfTheDumpedRecord) {
    const auto data = Await(Make()->FetchLevelData("main", false));
    const std::string coded = ReadBytes(EntryPath());
    // Needs the same key as the fixture's coder, or the decoded bytes would not parse.
    const cloud::XorEncoderDecoder coder(std::string("pL3m9x"));
    const auto plain = coder.Decode(std::vector<std::uint8_t>(coded.begin(), coded.end()));
    const std::string text(plain.begin(), plain.end());
    const auto parsed = core::ParseJson(text);
    ASSERT_TRUE(parsed);
    core::Json record = core::Json::object();
    record["AppVersion"] = cloud::CacheEnvironment::AppVersion();
    // The time of writing cannot be known beforehand, so it is taken from the entry itself. The
    // other two members are built independently.
    record["CacheTime"] = parsed.value->at("CacheTime");
    record["objectToCache"] = cloud::LevelSetDocument::ToCacheJson(*data);
    // Compares text and not parsed values, so the order of the members and the form of the numbers
    // count too.
    EXPECT_EQ(text, core::WriteJson(record));
}

TEST_F(LevelControllerTest, LevelsNoBoardCanPlayAreSkipped) {
    // "ok" shows that numbers and flags may come as text and that LevelType may be absent. The
    // other nine each break one rule, such as 12 letters, 0 rows, a missing MaxStep or a flag
    // given as the number 1. Each is dropped with its own log line and does not spoil the rest of
    // the set.
    SetLevels(core::Json{
        {"ok",
         {{"Order", "0"},
          {"LetterCount", 5},
          {"MaxStep", 6},
          {"IsAssisted", "true"},
          {"AssistedPercent", "62.5"}}},
        {"long", Level(1, 12)},
        {"short", Level(1, 1)},
        {"no-rows", Level(1, 5, 0)},
        {"no-max-step", {{"Order", 1}, {"LetterCount", 5}}},
        {"tall", Level(1, 5, 1000)},
        {"kind", {{"Order", 1}, {"LetterCount", 5}, {"MaxStep", 6}, {"LevelType", 9}}},
        {"assisted-number", {{"Order", 1}, {"LetterCount", 5}, {"MaxStep", 6}, {"IsAssisted", 1}}},
        {"order-text", {{"Order", "x"}, {"LetterCount", 5}, {"MaxStep", 6}}},
        {"not-a-map", 5},
    });
    auto data = Await(Make()->FetchLevelData("main", false));
    ASSERT_EQ(Ids(data), (std::vector<std::string>{"ok"}));
    EXPECT_TRUE(data->Levels[0].IsAssisted);
    EXPECT_FLOAT_EQ(data->Levels[0].AssistedPercent, 62.5f);
    EXPECT_EQ(log.Count("skipped"), 9u);
}

TEST_F(LevelControllerTest, ASetWithNothingPlayableKeepsWhatIsHeldAndRetries) {
    auto controller = Make();
    Await(controller->FetchLevelData("main", false));
    // The document is read without trouble, but its only level has 99 letters and is dropped. An
    // empty result counts as a failed load, so the four held levels stay and a retry is started.
    SetLevels(core::Json{{"bad", Level(0, 99)}});
    auto data = Await(controller->FetchLevelData("main", true));
    EXPECT_EQ(data->Levels.size(), 4u);
    EXPECT_TRUE(Retrying());
}

TEST_F(LevelControllerTest, OfflineWithoutACacheRetriesUntilTheServerAnswers) {
    SetFault(CloudFault::Offline);
    auto controller = Make();
    // The first task ends with an empty set and does not wait for the retries. What they load
    // later is seen only through Level().
    auto data = Await(controller->FetchLevelData("main", false));
    EXPECT_TRUE(data->Levels.empty());
    EXPECT_TRUE(controller->Level().Value()->Levels.empty());
    EXPECT_TRUE(Retrying());
    RunSeconds(1.1); // the first retry, still offline
    EXPECT_EQ(log.Count("CallBack Invoked After"), 1u);
    EXPECT_TRUE(controller->Level().Value()->Levels.empty());
    SetFault(CloudFault::None);
    // The waits grow from 1 to 2 seconds. The first retry falls at about 1 s and the second at
    // about 3 s: 1.1 + 1.8 = 2.9 s is just before it, and another 0.5 s is past it.
    RunSeconds(1.8);
    EXPECT_TRUE(controller->Level().Value()->Levels.empty()); // the second retry comes 2 s later
    RunSeconds(0.5);
    EXPECT_EQ(controller->Level().Value()->Levels.size(), 4u);
    EXPECT_FALSE(Retrying());
    EXPECT_TRUE(fs::exists(EntryPath()));
}

TEST_F(LevelControllerTest, AnExpiredEntryIsUsedOfflineAndReplacedWhenTheServerIsBack) {
    // An entry from an earlier run; this device has no copy of the document.
    cloud::LevelSet earlier;
    for (const char* id : {"a", "b", "c", "d"})
        earlier.Levels.push_back({.Id = id, .Order = 0, .LetterCount = 5, .MaxStep = 6});
    auto old = cache->CreateTempCache<cloud::LevelSet>("leveldatamain");
    // The entry lasts three hours from this save, and the clock is then moved one second beyond
    // that.
    old->SetObjectToCache(earlier).SetExpiration(3h);
    old->Save().Result();
    Advance(3h + 1s);
    // The server now has a newer document, but going offline before any read means this device
    // holds no copy of it. The expired entry is the only set left to use.
    SetLevels(core::Json{{"n1", Level(0)}, {"n2", Level(1)}});
    SetFault(CloudFault::Offline);
    auto controller = Make();
    auto data = Await(controller->FetchLevelData("main", false));
    EXPECT_EQ(data->Levels.size(), 4u); // the expired set
    EXPECT_TRUE(log.Contains("Latest Cache will be used"));
    EXPECT_TRUE(Retrying());
    SetFault(CloudFault::None);
    // Long enough for the first retry, which comes after about one second.
    RunSeconds(1.2);
    // Replaced, not appended behind the expired levels.
    EXPECT_EQ(Ids(controller->Level().Value()), (std::vector<std::string>{"n1", "n2"}));
    EXPECT_FALSE(Retrying());
    auto entry = ReadEntry();
    EXPECT_EQ(entry->GetObject().Levels.size(), 2u);
    EXPECT_FALSE(entry->IsExpired());
}

TEST_F(LevelControllerTest, ACorruptCacheEntryIsDroppedAndFetchedAgain) {
    // Nothing has been cached yet, and the stream below would fail without the folder.
    fs::create_directories(cloud::CacheService::TEMP_CACHE_DIR());
    std::ofstream(EntryPath(), std::ios::binary) << "\x01\x02garbage";
    auto data = Await(Make()->FetchLevelData("main", false));
    EXPECT_EQ(data->Levels.size(), 4u);
    EXPECT_TRUE(log.Contains("Cache Read Failed Error: "));
    // Read() succeeds again, so the bad bytes were overwritten and will not cost a later run
    // another failed read.
    EXPECT_EQ(ReadEntry()->GetObject().Levels.size(), 4u); // rewritten from the server
}

TEST_F(LevelControllerTest, CachedLevelsAreCheckedLikeFetchedOnes) {
    // Saved as plain JSON under the controller's key, so the entry decodes and parses properly and
    // only its levels are wrong: one has 100000 letters and one has no Id.
    auto tampered = cache->CreateTempCache<core::Json>("leveldatamain");
    tampered
        ->SetObjectToCache(core::Json{
            {"Levels",
             core::Json::array(
                 {{{"Id", "good"}, {"Order", 0}, {"LetterCount", 5}, {"MaxStep", 6}, {"LevelType", 0}},
                  {{"Id", "huge"}, {"Order", 1}, {"LetterCount", 100000}, {"MaxStep", 6}},
                  {{"Order", 2}, {"LetterCount", 5}, {"MaxStep", 6}}})}})
        .SetExpiration(1h);
    tampered->Save().Result();
    // The server cannot answer, so the one level that comes back was taken from the cache.
    SetFault(CloudFault::Error);
    auto data = Await(Make()->FetchLevelData("main", false));
    EXPECT_EQ(Ids(data), (std::vector<std::string>{"good"}));
}

TEST_F(LevelControllerTest, AServerSlowerThanFiveSecondsCountsAsAFailure) {
    SetFault(CloudFault::Slow);
    auto controller = Make();
    auto task = controller->FetchLevelData("main", false);
    // The limit lies between the two steps: still waiting at 4.9 s, finished at 5.1 s. The late
    // answer is handled like any failed load, with an empty set and a retry.
    RunSeconds(4.9);
    EXPECT_FALSE(task.IsCompleted());
    RunSeconds(0.2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result()->Levels.empty());
    EXPECT_TRUE(Retrying());
}

TEST_F(LevelControllerTest, AKeyThatIsNotOneDocumentFailsTheRead) {
    // Slashes in the key would lead below the document of the set, so the read fails instead of
    // following them. The retry is still listed under the whole key, slashes included.
    auto data = Await(Make()->FetchLevelData("main/x/y", false));
    EXPECT_TRUE(data->Levels.empty());
    EXPECT_EQ(backoff->ExpBackoffs().count("leveldatamain/x/y"), 1u);
}

TEST(LevelSetDocumentTest, TheCacheFormHoldsEveryMemberInOrder) {
    cloud::LevelSet data;
    data.Levels.push_back({.Id = "id-1",
                           .Order = 4,
                           .LetterCount = 6,
                           .IsAssisted = true,
                           .AssistedPercent = 0.1f,
                           .MaxStep = 7,
                           .LevelType = 2});
    // The percent is held as a float and has to be written as 0.1, not as the longer digits of the
    // double nearest to it.
    EXPECT_EQ(
        core::WriteJson(cloud::LevelSetDocument::ToCacheJson(data)),
        R"({"Levels":[{"Id":"id-1","Order":4,"LetterCount":6,"IsAssisted":true,"AssistedPercent":0.1,"MaxStep":7,"LevelType":2}]})");
    const auto back = cloud::LevelSetDocument::FromCacheJson(cloud::LevelSetDocument::ToCacheJson(data));
    // The round trip is compared as text, which covers every member without needing an equality
    // operator on the set.
    EXPECT_EQ(core::WriteJson(cloud::LevelSetDocument::ToCacheJson(back)),
              core::WriteJson(cloud::LevelSetDocument::ToCacheJson(data)));
    // The document form differs from the cache form: the id becomes the outer key and LevelType
    // comes second instead of last.
    EXPECT_EQ(
        core::WriteJson(cloud::LevelSetDocument::ToDict(data.Levels[0])),
        R"({"id-1":{"Order":4,"LevelType":2,"LetterCount":6,"IsAssisted":true,"AssistedPercent":0.1,"MaxStep":7}})");
}

// Numbers are read through their text form whatever their JSON type; whole numbers of every kind must
// give the text the JSON writer would.
TEST(LevelSetDocumentTest, NumbersOfEveryKindReadThroughTheirText) {
    struct Case {
        core::Json order;
        std::optional<std::int32_t> read;
    };
    // The range is that of a 32-bit integer with both ends included: 2147483647 is read and
    // 2147483648 is not. A double passes when it is whole, so 5.0 gives 5 and 2.5 nothing. Text
    // may carry a plus sign, and a boolean is not a number.
    const Case cases[] = {
        {3, 3},
        {std::uint64_t{7}, 7},
        {-2, -2},
        {std::int64_t{2147483647}, 2147483647},
        {std::int64_t{-2147483648LL}, std::numeric_limits<std::int32_t>::min()},
        {std::int64_t{2147483648LL}, std::nullopt},
        {std::numeric_limits<std::uint64_t>::max(), std::nullopt},
        {std::numeric_limits<std::int64_t>::min(), std::nullopt},
        {5.0, 5},
        {2.5, std::nullopt},
        {"12", 12},
        {"+4", 4},
        {true, std::nullopt},
    };
    for (const auto& [order, read] : cases) {
        std::string why;
        const auto level = cloud::LevelSetDocument::ReadLevel(
            "x", core::Json{{"Order", order}, {"LetterCount", std::uint64_t{5}}, {"MaxStep", 6}}, why);
        // Has to be an ASSERT: past this point a level implies an expected value, so reading *read
        // below is valid. On a mismatch the reason from the reader is printed.
        ASSERT_EQ(level.has_value(), read.has_value()) << order.dump() << " " << why;
        if (level) EXPECT_EQ(level->Order, *read) << order.dump();
    }
}

// Every value the writer could write in its own way: strings it escapes, numbers at the ends of their
// range, floats whose shortest text differs from their double's, and floats JSON has no number for.
TEST(LevelSetDocumentTest, TheCacheTextIsTheDumpedCacheForm) {
    // The string with a null character is given its length, since a plain literal would end at the
    // null. The last one is not valid UTF-8, and both writers have to treat it alike.
    const std::string ids[] = {"plain-1", "", "quote\"d", "back\\slash", "tab\there", "line\n",
                               std::string("nul\0in", 6), "\x7f", "\xC3\xA7\xE2\x86\x92", "\xFF\xFE bad"};
    // Includes negative zero, the smallest subnormal, a value near the top of the range, and NaN
    // and the infinities, which JSON cannot express as numbers.
    const float percents[] = {0.0f, -0.0f, 0.1f, 0.5f, 1.0f, 100.0f, 1e-7f, 3.4e38f, 1e-45f, 123456.78f,
                              std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    const std::int32_t ints[] = {0, -1, 7, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    cloud::LevelSet data;
    // The empty set is compared first, as it has no levels to put between the brackets.
    EXPECT_EQ(cloud::LevelSetDocument::ToCacheText(data), core::WriteJson(cloud::LevelSetDocument::ToCacheJson(data)));
    std::size_t n = 0;
    for (const auto& id : ids)
        for (const float percent : percents) {
            // The counter runs across both loops: 13 percents against 5 integers share no factor,
            // so over the ten ids each percent meets each integer. For the first level Order is 0
            // and, with n already raised to 1, LetterCount is ints[3], the minimum.
            const std::int32_t value = ints[n++ % std::size(ints)];
            data.Levels.push_back({.Id = id,
                                   .Order = value,
                                   .LetterCount = ints[(n + 2) % std::size(ints)],
                                   .IsAssisted = n % 2 == 0,
                                   .AssistedPercent = percent,
                                   .MaxStep = value / 3,
                                   .LevelType = value % 5});
        }
    // A spread of bit patterns, the same each run.
    std::uint32_t bits = 12345;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each platform.
        bits = bits * 1664525u + 1013904223u;
        float percent = 0;
        // Copies the bits into the float, which is the defined way to reinterpret them; a pointer
        // cast would break the aliasing rules. Patterns for NaN, infinity or subnormals may turn
        // up and are wanted.
        std::memcpy(&percent, &bits, sizeof percent);
        data.Levels.push_back({.Id = "r" + std::to_string(i), .AssistedPercent = percent});
    }
    // One comparison covers all 2130 levels: 130 from the table and 2000 from the bit patterns.
    EXPECT_EQ(cloud::LevelSetDocument::ToCacheText(data), core::WriteJson(cloud::LevelSetDocument::ToCacheJson(data)));
}

} // namespace
