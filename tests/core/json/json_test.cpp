/*
 * Checks the parse and write functions around nlohmann's Json: number kinds, member order, invalid
 * UTF-8, float formatting and error reports. Most tests send text through ParseJson and compare
 * what WriteJson gives back, since the text shows number kinds and key order that a value
 * comparison could miss. ParseJson reports failure in its result, so tests look at the result
 * before they use its value. The last test runs the same inputs through Json::parse and expects
 * equal documents and equal errors.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/json/Json.h"

namespace {
using core::Json;

TEST(Json, IntegersAndDoublesStayApartThroughParseAndWrite) {
    const std::string text = R"({"int":5,"double":5.0,"negative":-3,"exact":9007199254740993,"exp":1e2,)"
                             R"("big":-9223372036854775808})";
    auto parsed = core::ParseJson(text);
    ASSERT_TRUE(parsed) << parsed.error;
    const Json& j = *parsed.value;
    // True for nlohmann's signed and unsigned integers alike, so it holds however the reader
    // stores a positive 5.
    EXPECT_TRUE(j["int"].is_number_integer());
    EXPECT_TRUE(j["double"].is_number_float());
    EXPECT_TRUE(j["negative"].is_number_integer());
    // Above 2^53: a trip through a double would round it.
    EXPECT_EQ(j["exact"].get<std::int64_t>(), 9007199254740993LL);
    // The exponent alone makes it floating point, even though 1e2 is whole; that is why it is
    // written back as 100.0 and not 100.
    EXPECT_TRUE(j["exp"].is_number_float());
    EXPECT_EQ(j["big"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(core::WriteJson(j),
              R"({"int":5,"double":5.0,"negative":-3,"exact":9007199254740993,"exp":100.0,)"
              R"("big":-9223372036854775808})");

    Json built = Json::object();
    built["i"] = 5;
    built["d"] = 5.0;
    built["l"] = std::int64_t{1} << 60;
    EXPECT_EQ(core::WriteJson(built), R"({"i":5,"d":5.0,"l":1152921504606846976})");
}

TEST(Json, WriterIsCompactAndKeepsMemberOrder) {
    Json j = Json::object();
    // Added before "alpha" on purpose: a container sorted by key would swap them.
    j["zeta"] = 1;
    j["alpha"] = Json::array({1, "two", 3.5, nullptr, true});
    j["mid"] = Json::object({{"b", 1}, {"a", 2}});
    EXPECT_EQ(core::WriteJson(j), R"({"zeta":1,"alpha":[1,"two",3.5,null,true],"mid":{"b":1,"a":2}})");

    auto parsed = core::ParseJson(R"({ "z" : 1 , "a" : { "y" : 2, "b" : 3 } })");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(core::WriteJson(*parsed.value), R"({"z":1,"a":{"y":2,"b":3}})");
}

TEST(Json, WriterDoesNotThrowOnInvalidUtf8) {
    Json j = std::string("ok\xff\xfe");
    std::string out;
    EXPECT_NO_THROW(out = core::WriteJson(j));
    // Each bad byte is replaced separately by U+FFFD, which is EF BF BD in UTF-8, so two bad bytes
    // become two replacement characters.
    EXPECT_EQ(out, "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_NO_THROW(core::WriteJsonIndented(j));
}

TEST(Json, ParseReportsErrorsInsteadOfThrowing) {
    for (const char* bad :
         {"", "{", "[1,]", R"({"a":})", "nul", "{} x", R"({"a":1,})", "\"unterminated", "01", "NaN"}) {
        SCOPED_TRACE(bad);
        core::JsonParseResult result;
        EXPECT_NO_THROW(result = core::ParseJson(bad));
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
    }
    auto result = core::ParseJson(R"({"a":1,  x})");
    EXPECT_FALSE(result);
    // The position counts from 1: the x is the tenth byte, after seven bytes up to the comma and
    // two spaces.
    EXPECT_EQ(result.errorByte, 10u);
}

TEST(Json, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
    EXPECT_EQ(core::WriteJson(core::JsonNumberFromFloat(0.1f)), "0.1");
    EXPECT_EQ(core::WriteJson(core::JsonNumberFromFloat(2.0f)), "2.0");
    // Includes the edges of the type: the largest float, the smallest normal one and the smallest
    // subnormal. 16777217 is 2^24 + 1, which a float cannot hold, so the value tested is already
    // 16777216.
    for (float f : {0.1f, 1.0f / 3.0f, -7.25f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.0f, 0.3f}) {
        SCOPED_TRACE(f);
        const std::string text = core::WriteJson(core::JsonNumberFromFloat(f));
        auto back = core::ParseJson(text);
        ASSERT_TRUE(back);
        // The text is read as a double and then narrowed; the short form must have enough digits
        // for that to land on the same float.
        EXPECT_EQ(static_cast<float>(back.value->get<double>()), f);
    }
}

} // namespace

namespace {

// The reader builds objects by appending members: it must give what nlohmann's own reader gives,
// documents and errors alike, repeated keys (first place, last value) and large objects included.
TEST(Json, ReaderGivesWhatNlohmannsReaderGives) {
    std::string large = "{";
    // The names repeat after 250, so k0 to k49 occur twice: k0 keeps its first place but ends with
    // the value 250.
    for (int i = 0; i < 300; ++i)
        large += "\"k" + std::to_string(i % 250) + "\":" + std::to_string(i) + ",";
    large += "\"end\":[{\"a\":1,\"a\":2,\"b\":{}}]}";
    const std::string cases[] = {
        R"({"b":1,"a":[1,2.5,"x",null,true,{"c":{"d":[]}}],"u":18446744073709551615})",
        R"({"a":1,"b":2,"a":3})",
        R"({"a":{"x":1,"y":{"z":2,"z":[{}]}},"b":{"w":3},"c":[{"p":1},{"q":{"r":[{"s":1,"t":{}}]}}],"d":{}})",
        R"([[],{},"",0,-0.0,1e400])",
        R"("just a string")",
        large,
        R"({"a":1,})",
        R"({"a":1} trailing)",
        R"({"a":"\ud800"})",
        "",
        R"([1,2)",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        const auto ours = core::ParseJson(text);
        try {
            const Json theirs = Json::parse(text);
            ASSERT_TRUE(ours) << ours.error;
            EXPECT_EQ(core::WriteJson(*ours.value), core::WriteJson(theirs));
        } catch (const Json::exception& e) {
            EXPECT_FALSE(ours);
            EXPECT_EQ(ours.error, e.what());
            const auto* syntax = dynamic_cast<const Json::parse_error*>(&e);
            // Only a syntax error carries a byte position. For 1e400 the exception is an
            // out-of-range one, the cast gives null, and errorByte must be 0.
            EXPECT_EQ(ours.errorByte, syntax ? syntax->byte : 0);
        }
    }
}

} // namespace
