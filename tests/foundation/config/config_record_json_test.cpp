/*
 * Checks that configuration records survive a trip from JSON text to a record and back. RoundTrip
 * does the whole trip, and the tests compare its result with exact strings. Member names, their
 * order and the compact spacing therefore all count, and reordering the members a record writes
 * breaks these tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "foundation/config/BundlePopupSettings.h"
#include "foundation/config/FreeGemSettings.h"
#include "foundation/config/HardLevelSettings.h"
#include "foundation/config/RewardSettings.h"
#include "foundation/config/StoreSettings.h"

namespace foundation {
namespace {

// Reads `text` into a record from its defaults and writes it back out.
template <typename T> std::string RoundTrip(const std::string& text) {
    const auto parsed = core::ParseJson(text);
    EXPECT_TRUE(parsed) << text;
    // The failure is already recorded; returning an empty string avoids reading a value that is
    // not there and makes the caller's comparison fail as well.
    if (!parsed) return {};
    return core::WriteJson(ToJson(core::FromJson<T>(*parsed.value, "test")));
}

// The remote configuration carries these member names: every one must read and write back unchanged.
TEST(ConfigRecordJson, EveryMemberReadsAndWritesUnderItsName) {
    // The flag is false here because its default is true: if it were not read, true would come
    // back.
    const std::string freeGem = R"({"isOutlineActive":false,"items":[{"key":"gems","value":25}],)"
                                R"("properties":[{"key":"title","value":"Free"}]})";
    EXPECT_EQ(RoundTrip<FreeGemSettings>(freeGem), freeGem);

    const std::string store =
        R"({"storeSectionsLite":[{"sectionType":"Gems","priceDirection":1,"products":["a","b"]}],)"
        R"("storeSections":[{"sectionType":"Hints","priceDirection":-1}]})";
    EXPECT_EQ(RoundTrip<StoreSettings>(store), store);

    const std::string bundle = R"({"popupDetails":[{"productName":"starterPack"},{"productName":"x"}]})";
    EXPECT_EQ(RoundTrip<BundlePopupSettings>(bundle), bundle);

    const std::string reward =
        R"({"rewardDatas":[{"currencyType":1,"amount":3},{"currencyType":6,"amount":0}]})";
    EXPECT_EQ(RoundTrip<Reward>(reward), reward);

    // Each number differs from its default, for example maxRow 5 against 4, so a member that is
    // not read shows up. The name challangePatterns must stay exactly as spelt, since the
    // configuration uses it.
    const std::string hard = R"({"hardLevelMinWinStreak":4,"hardLevelInterval":5,"hardLevelUnlock":12,)"
                             R"("minRow":1,"maxRow":5,"minStartingWordLimit":250,"maxEscapeTry":7,)"
                             R"("challangePatterns":[{"stateCounts":[{"count":2,"state":2},)"
                             R"({"count":1,"state":1}]}]})";
    EXPECT_EQ(RoundTrip<HardLevelSettings>(hard), hard);
}

TEST(ConfigRecordJson, MissingMembersKeepDefaultsAndAreStillWritten) {
    EXPECT_EQ(RoundTrip<FreeGemSettings>("{}"), R"({"isOutlineActive":true,"items":[],"properties":[]})");
    // Defaults apply inside list elements too: an empty section comes back with its three members
    // written out.
    EXPECT_EQ(
        RoundTrip<StoreSettings>(R"({"storeSectionsLite":[{}]})"),
        R"({"storeSectionsLite":[{"sectionType":"","priceDirection":0,"products":[]}],"storeSections":[]})");
    EXPECT_EQ(RoundTrip<HardLevelSettings>(R"({"maxRow":6})"),
              R"({"hardLevelMinWinStreak":3,"hardLevelInterval":3,"hardLevelUnlock":10,"minRow":2,)"
              R"("maxRow":6,"minStartingWordLimit":300,"maxEscapeTry":10,"challangePatterns":[]})");
}

} // namespace
} // namespace foundation
