/*
 * Checks what ApplyWrite makes of a stored document and a write, markers included, without a
 * running cloud. Each table row gives the document before, the data, the kind of write and the
 * document expected after. The clock is passed in as a fixed number, so a server time resolves to
 * a value known beforehand. The second test covers the device's side, where that time is still
 * open.
 */
#include <gtest/gtest.h>

#include "services/firebase/FieldValue.h"

using core::Json;
using namespace services::firebase;

namespace {
constexpr std::int64_t kNow = 1'767'225'600'000; // 2026-01-01

struct Case {
    const char* name;
    Json current;
    Json data;
    WriteKind kind;
    Json expected;
};
} // namespace

TEST(FieldValueTest, WritesResolveTheirMarkersAgainstTheStoredDocument) {
    const Case cases[] = {
        {"a merge keeps unnamed keys and merges maps entry by entry",
         Json{{"Nick", "Ann"}, {"GuessOrder", {{"0", 2}, {"3", 1}}}},
         Json{{"GuessOrder", {{"3", FieldValue::Increment(std::int64_t{1})}}}, {"Win", 1}}, WriteKind::Merge,
         Json{{"Nick", "Ann"}, {"GuessOrder", {{"0", 2}, {"3", 2}}}, {"Win", 1}}},
        {"an increment over a missing key starts at zero; a float increment stays a float", Json{{"Gem", 10}},
         Json{{"Hint", FieldValue::Increment(std::int64_t{3})}, {"Gem", FieldValue::Increment(-2.5)}},
         WriteKind::Merge, Json{{"Gem", 7.5}, {"Hint", 3}}},
        {"a set replaces the document", Json{{"Old", true}},
         Json{{"New", FieldValue::Increment(std::int64_t{2})}}, WriteKind::Set, Json{{"New", 2}}},
        {"an update names nested fields with dots and deletes", Json{{"A", {{"B", 1}, {"C", 2}}}, {"D", 4}},
         Json{{"A.B", 5}, {"D", FieldValue::Delete()}}, WriteKind::Update, Json{{"A", {{"B", 5}, {"C", 2}}}}},
        {"server times become stored times", Json(nullptr),
         Json{{"LastUpdateTime", FieldValue::ServerTimestamp()}}, WriteKind::Merge,
         Json{{"LastUpdateTime", Timestamp::FromMilliseconds(kNow)}}},
    };
    // EXPECT_EQ lets the remaining rows run after a failure, and the row's name says which one
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(ApplyWrite(c.current, c.data, c.kind, kNow), c.expected) << c.name;
}

TEST(FieldValueTest, ADeviceCopyShowsAnUnsetServerTimeAsNull) {
    const Json written =
        ApplyWrite(nullptr, Json{{"T", FieldValue::ServerTimestamp()}}, WriteKind::Merge, kNow, false);
    EXPECT_TRUE(written["T"].is_null());
    EXPECT_EQ(Timestamp::Milliseconds(Timestamp::FromMilliseconds(kNow)), kNow);
    // A map that has the timestamp key but a text that is no time gives an empty result instead of
    // a wrong number.
    EXPECT_FALSE(Timestamp::Milliseconds(Json{{"$timestamp", "soon"}}));
    EXPECT_FALSE(IsFieldValue(Json{{"Nick", "Ann"}}));
}
