/*
 * Checks how JSON members are read into plain structs that already hold default values. FromJson
 * and Populate hand a JsonReader to the ReadJson overloads here, and each Read call replaces its
 * field only when the document has a usable value under that key. The tests go through missing,
 * null, mistyped and out-of-range values, looking both at the resulting fields and at the warnings
 * that LogCapture collects. ExpectDefaults is the shared yardstick for a record that must be
 * unchanged, so it has to follow the initialisers in Record.
 */
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "core/log/Log.h"

namespace readertest {

struct Inner {
    int count = 1;
    std::string label = "inner";
};
// Count comes before label, so a document with a bad count and a good label shows that one failed
// Read does not stop the next.
void ReadJson(const core::JsonReader& r, Inner& v) {
    r.Read("count", v.count);
    r.Read("label", v.label);
}

enum class Kind { A = 0, B = 1, C = 2 };

// The defaults are neither zero nor empty, so a field that was reset by mistake differs from one
// that was left alone. The token starts as "t" for the same reason: only then can a null that
// clears it be seen.
struct Record {
    int id = 7;
    std::int64_t big = 1;
    std::uint8_t small = 3;
    double ratio = 0.5;
    float scale = 2.0f;
    bool enabled = true;
    std::string name = "default";
    std::vector<int> rows{1, 2, 3};
    std::vector<Inner> inners{Inner{}};
    std::map<std::string, int> counts{{"x", 1}};
    std::optional<std::string> token = "t";
    Kind kind = Kind::B;
    Inner inner;
    core::Json extra = "keep";
};
void ReadJson(const core::JsonReader& r, Record& v) {
    r.Read("id", v.id);
    r.Read("big", v.big);
    r.Read("small", v.small);
    r.Read("ratio", v.ratio);
    r.Read("scale", v.scale);
    r.Read("enabled", v.enabled);
    r.Read("name", v.name);
    r.Read("rows", v.rows);
    r.Read("inners", v.inners);
    r.Read("counts", v.counts);
    r.Read("token", v.token);
    r.Read("kind", v.kind);
    r.Read("inner", v.inner);
    r.Read("extra", v.extra);
}

// Uses EXPECT because ASSERT macros return without a value and so need a void function. On a parse
// failure the test is marked failed and goes on with a null document.
core::Json Parse(const char* text) {
    auto parsed = core::ParseJson(text);
    EXPECT_TRUE(parsed) << parsed.error;
    return parsed.value.value_or(core::Json());
}

// The ASSERT on the size leaves only this helper, not the test that called it; the caller's next
// lines still run.
void ExpectDefaults(const Record& r) {
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.big, 1);
    EXPECT_EQ(r.small, 3);
    EXPECT_EQ(r.ratio, 0.5);
    EXPECT_EQ(r.scale, 2.0f);
    EXPECT_TRUE(r.enabled);
    EXPECT_EQ(r.name, "default");
    EXPECT_EQ(r.rows, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(r.inners.size(), 1u);
    EXPECT_EQ((r.counts), (std::map<std::string, int>{{"x", 1}}));
    EXPECT_EQ(r.token, "t");
    EXPECT_EQ(r.kind, Kind::B);
    EXPECT_EQ(r.inner.count, 1);
    EXPECT_EQ(r.extra, "keep");
}

TEST(JsonReader, MissingMembersKeepTheDefaultsAndUnknownOnesAreIgnored) {
    core::LogCapture log;
    ExpectDefaults(core::FromJson<Record>(Parse("{}"), "Record"));
    // Keys are matched by exact case: "Id" counts as unknown, so id stays 7.
    ExpectDefaults(core::FromJson<Record>(Parse(R"({"unknown":1,"Id":5,"other":{"a":[1]}})"), "Record"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonReader, PresentMembersOverride) {
    const auto r = core::FromJson<Record>(
        Parse(R"({"id":-4,"big":9007199254740993,"small":200,"ratio":2,"scale":0.25,"enabled":false,)"
              R"("name":"n","rows":[9],"inners":[{"count":3},{"label":"b"}],"counts":{"y":2,"z":3},)"
              R"("token":"abc","kind":2,"inner":{"label":"x"},"extra":[1,{"a":2}]})"),
        "Record");
    EXPECT_EQ(r.id, -4);
    EXPECT_EQ(r.big, 9007199254740993LL);
    EXPECT_EQ(r.small, 200);
    EXPECT_EQ(r.ratio, 2.0); // an integer is a fine double
    EXPECT_EQ(r.scale, 0.25f);
    EXPECT_FALSE(r.enabled);
    EXPECT_EQ(r.name, "n");
    EXPECT_EQ(r.rows, std::vector<int>{9}); // replaced, not appended
    ASSERT_EQ(r.inners.size(), 2u);
    // List elements start from their own defaults.
    EXPECT_EQ(r.inners[0].count, 3);
    EXPECT_EQ(r.inners[0].label, "inner");
    EXPECT_EQ(r.inners[1].count, 1);
    EXPECT_EQ(r.inners[1].label, "b");
    EXPECT_EQ((r.counts), (std::map<std::string, int>{{"y", 2}, {"z", 3}})); // "x" is gone
    EXPECT_EQ(r.token, "abc");
    EXPECT_EQ(r.kind, Kind::C);
    // A nested record is populated member by member.
    EXPECT_EQ(r.inner.count, 1);
    EXPECT_EQ(r.inner.label, "x");
    EXPECT_EQ(core::WriteJson(r.extra), R"([1,{"a":2}])");
}

TEST(JsonReader, EmptyListsAndMapsReplaceToo) {
    const auto r = core::FromJson<Record>(Parse(R"({"rows":[],"inners":[],"counts":{}})"), "Record");
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.inners.empty());
    EXPECT_TRUE(r.counts.empty());
}

TEST(JsonReader, WrongTypesKeepTheDefaultAndLogTheMemberButNotTheValue) {
    struct Case {
        const char* json;
        const char* member;
    };
    // The numeric cases sit just past a limit or lose something: 3000000000 is above the 32-bit
    // maximum of 2147483647, 256 is one above what a uint8 holds, 9223372036854775808 is one above
    // the int64 maximum, and 2.5 has a fraction. In a list one bad element discards the whole
    // list, so [4,"...",6] leaves rows at {1,2,3}, while the warning names the element by its
    // index.
    const Case cases[] = {
        {R"({"id":"s3cr3t-value"})", "Record.id"},
        {R"({"id":true})", "Record.id"},
        {R"({"id":2.5})", "Record.id"},
        {R"({"id":3000000000})", "Record.id"},
        {R"({"small":256})", "Record.small"},
        {R"({"small":-1})", "Record.small"},
        {R"({"big":9223372036854775808})", "Record.big"},
        {R"({"big":1e300})", "Record.big"},
        {R"({"ratio":"s3cr3t-value"})", "Record.ratio"},
        {R"({"enabled":1})", "Record.enabled"},
        {R"({"name":12})", "Record.name"},
        {R"({"name":["s3cr3t-value"]})", "Record.name"},
        {R"({"rows":{"a":1}})", "Record.rows"},
        {R"({"rows":[4,"s3cr3t-value",6]})", "Record.rows[1]"},
        {R"({"inners":[{"count":2},5]})", "Record.inners[1]"},
        {R"({"counts":{"y":"s3cr3t-value"}})", "Record.counts.y"},
        {R"({"token":5})", "Record.token"},
        {R"({"kind":"C"})", "Record.kind"},
        {R"({"inner":"s3cr3t-value"})", "Record.inner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so the count of one line below belongs to this document
        // alone.
        core::LogCapture log;
        ExpectDefaults(core::FromJson<Record>(Parse(c.json), "Record"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].severity, core::LogSeverity::Warning);
        // The quotes are part of the search: they make the path match in full, so "Record.rows"
        // would not pass for "Record.rows[1]".
        EXPECT_NE(log.Lines()[0].text.find(std::string("\"") + c.member + "\""), std::string::npos)
            << log.Lines()[0].text;
        // The text values in the table carry this marker, so finding it would mean the warning had
        // copied content out of the document.
        EXPECT_FALSE(log.Contains("s3cr3t"));
    }
}

TEST(JsonReader, AWrongMemberInsideANestedRecordLeavesItsSiblingsRead) {
    core::LogCapture log;
    // Unlike a list, a nested record is not given up as a whole: only count falls back to its
    // default of 1, and the path in the warning gains one step for the inner level.
    const auto r = core::FromJson<Record>(Parse(R"({"inner":{"count":"x","label":"ok"},"id":9})"), "Record");
    EXPECT_EQ(r.inner.count, 1);
    EXPECT_EQ(r.inner.label, "ok");
    EXPECT_EQ(r.id, 9);
    EXPECT_TRUE(log.Contains("\"Record.inner.count\""));
}

TEST(JsonReader, WholeDoublesAreAcceptedForIntegers) {
    // Both values parse as floating point, but neither has a fraction, so they convert without
    // loss; 2.5 in the table of wrong types is refused for that reason.
    const auto r = core::FromJson<Record>(Parse(R"({"id":5.0,"big":-12.0})"), "Record");
    EXPECT_EQ(r.id, 5);
    EXPECT_EQ(r.big, -12);
}

TEST(JsonReader, NullKeepsTheDefaultExceptForOptionals) {
    core::LogCapture log;
    const auto r =
        core::FromJson<Record>(Parse(R"({"id":null,"name":null,"rows":null,"token":null})"), "Record");
    EXPECT_EQ(r.id, 7);
    EXPECT_EQ(r.name, "default");
    EXPECT_EQ(r.rows, (std::vector<int>{1, 2, 3}));
    // Null means "no value" to an optional and clears the "t" it started with. For the other
    // members null acts like a missing key, which is why nothing is logged.
    EXPECT_EQ(r.token, std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonReader, ANonObjectDocumentGivesTheDefaults) {
    for (const char* text : {"[]", "5", "\"x\"", "null"}) {
        SCOPED_TRACE(text);
        core::LogCapture log;
        Record r;
        // Populate reports failure when the document itself is not an object, and null is no
        // exception here, although a null member is passed over silently. With no member to name,
        // the warning carries just the root name.
        EXPECT_EQ(core::Populate(Parse(text), r, "Record"), false);
        ExpectDefaults(r);
        EXPECT_TRUE(log.Contains("\"Record\""));
    }
}

TEST(JsonReader, FreeReadAssignsOnlyWhenPresent) {
    const auto j = Parse(R"({"a":3})");
    int a = 0, b = 11;
    // The result tells whether the target was assigned: a becomes 3, while b has no key and keeps
    // its 11.
    EXPECT_TRUE(core::Read(j, "a", a));
    EXPECT_FALSE(core::Read(j, "b", b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 11);
}

} // namespace readertest
