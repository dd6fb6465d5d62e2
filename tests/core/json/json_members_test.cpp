/*
 * Checks that one table of member descriptors serves both directions of JSON conversion: the same
 * constexpr tuple goes to MembersToJson for writing and to ReadMembers for reading. The ReadJson
 * and ToJson overloads beside each record only pass that table on, so the key names and their
 * order are stated once. One test fills a record, compares the exact text and reads it back; the
 * other reads a partial document and compares the result with a default record.
 */
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/JsonMembers.h"

namespace memberstest {

// Stored as its number, not its name: the expected text below has "kind":0 for A.
enum class Kind : std::int32_t { A = 0, B = 2 };

struct Leaf {
    std::string label = "leaf";
    bool operator==(const Leaf&) const = default;
};
constexpr auto kLeafMembers = core::JsonMembers(core::Member("label", &Leaf::label));
void ReadJson(const core::JsonReader& r, Leaf& v) {
    core::ReadMembers(r, v, kLeafMembers);
}
core::Json ToJson(const Leaf& v) {
    return core::MembersToJson(v, kLeafMembers);
}

struct Base {
    std::int64_t big = 1;
    double ratio = 0.5;
    float scale = 0.1f;
    bool operator==(const Base&) const = default;
};
// Kept apart from Record's table so that tuple_cat can put it in front; that is why big, ratio and
// scale come first in the written text.
constexpr auto kBaseMembers =
    core::JsonMembers(core::Member("big", &Base::big), core::Member("ratio", &Base::ratio),
                      core::Member("scale", &Base::scale));

struct Record : Base {
    std::string name = "default";
    Kind kind = Kind::B;
    std::vector<int> rows{1, 2, 3};
    std::vector<Leaf> leaves{Leaf{}};
    std::map<std::string, int> counts{{"x", 1}};
    std::optional<std::string> token;
    Leaf leaf;
    // Compares the Base part as well as the members, so a single EXPECT_EQ on two records covers
    // the inherited fields too.
    bool operator==(const Record&) const = default;
};
// The stored spelling stays as it is, misspelt or not.
constexpr auto kRecordMembers = std::tuple_cat(
    kBaseMembers,
    core::JsonMembers(core::Member("name", &Record::name), core::Member("kind", &Record::kind),
                      core::Member("rows", &Record::rows), core::Member("leafs", &Record::leaves),
                      core::Member("counts", &Record::counts), core::Member("token", &Record::token),
                      core::Member("leaf", &Record::leaf)));
void ReadJson(const core::JsonReader& r, Record& v) {
    core::ReadMembers(r, v, kRecordMembers);
}
core::Json ToJson(const Record& v) {
    return core::MembersToJson(v, kRecordMembers);
}

TEST(JsonMembersTest, OneTableWritesTheKeysInItsOrderAndReadsThemBack) {
    Record record;
    record.big = 9'007'199'254'740'993; // beyond a double's exact integers
    record.ratio = 2.0;
    // Widened to double, 0.3f would print as 0.30000001192092896; the expected text holds the
    // short form 0.3.
    record.scale = 0.3f;
    record.name = "x";
    record.kind = Kind::A;
    record.rows = {7};
    record.leaves = {Leaf{"a"}, Leaf{"b"}};
    record.counts = {{"y", 2}};
    record.token = "t";
    record.leaf.label = "inner";

    const core::Json json = ToJson(record);
    EXPECT_EQ(core::WriteJson(json), R"({"big":9007199254740993,"ratio":2.0,"scale":0.3,"name":"x","kind":0,)"
                                     R"("rows":[7],"leafs":[{"label":"a"},{"label":"b"}],"counts":{"y":2},)"
                                     R"("token":"t","leaf":{"label":"inner"}})");
    EXPECT_TRUE(json["big"].is_number_integer());
    EXPECT_TRUE(json["ratio"].is_number_float()) << "a whole double stays a double";
    EXPECT_EQ(core::FromJson<Record>(json, "Record"), record);
}

TEST(JsonMembersTest, ReadingKeepsDefaultsForWhatIsMissingAndReplacesLists) {
    auto parsed = core::ParseJson(R"({"rows":[4,5],"leafs":[],"token":null,"unknown":1})");
    ASSERT_TRUE(parsed);
    const Record read = core::FromJson<Record>(*parsed.value, "Record");
    Record expected;
    // Rows and leaves both have non-empty defaults, so an appending reader would give {1,2,3,4,5}
    // and one leftover leaf instead of these. Everything not set here must equal the defaults,
    // which also shows that the "unknown" key changed nothing.
    expected.rows = {4, 5};
    expected.leaves = {};
    EXPECT_EQ(read, expected);

    EXPECT_TRUE(ToJson(Record{})["token"].is_null()) << "an empty optional is written as null";
}

} // namespace memberstest
