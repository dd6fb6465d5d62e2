// The quick reader against nlohmann's SAX reader: the same events for what it reads, "unsure" for the
// rest, and ParseJson's documents and errors the same either way.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonScanner.h"

namespace {

using core::Json;
using core::JsonScan;

// Every event as a line, values with their types.
class EventLog : public nlohmann::json_sax<Json> {
public:
    // Two readers agree when these lists are equal, so each line has to hold everything that
    // should match.
    std::vector<std::string> events;
    // Refuses the event with this number (counting from 0), to show that a refusal stops the reading.
    std::size_t refuseAt = static_cast<std::size_t>(-1);

    bool null() override { return Add("null"); }
    bool boolean(bool v) override { return Add(v ? "true" : "false"); }
    // Signed and unsigned integers get different lines, so the quick reader must also pick the
    // same callback as nlohmann: 1 arrives as unsigned, -2 as int.
    bool number_integer(number_integer_t v) override { return Add("int " + std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Add("unsigned " + std::to_string(v)); }
    // The %a format writes the double in hexadecimal without rounding, so a difference in the last
    // bit shows up. The source text is added because the handler receives it too and it must match
    // as well.
    bool number_float(number_float_t v, const string_t& text) override {
        char exact[40];
        std::snprintf(exact, sizeof exact, "%a", v);
        return Add("float " + std::string(exact) + " " + text);
    }
    bool string(string_t& v) override { return Add("string " + v); }
    bool binary(binary_t&) override { return Add("binary"); }
    // The announced size is part of the line, so the scanner has to pass the same number as
    // nlohmann does, not just the same nesting.
    bool start_object(std::size_t size) override { return Add("{ " + std::to_string(size)); }
    bool key(string_t& name) override { return Add("key " + name); }
    bool end_object() override { return Add("}"); }
    bool start_array(std::size_t size) override { return Add("[ " + std::to_string(size)); }
    bool end_array() override { return Add("]"); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return Add("error");
    }

private:
    // Records the event before deciding, so a refused event is still the last line of the list:
    // refuseAt 0 leaves exactly one entry. The default is the largest size_t, an index no list
    // reaches, so nothing is refused.
    bool Add(std::string event) {
        events.push_back(std::move(event));
        return events.size() - 1 != refuseAt;
    }
};

TEST(JsonScannerTest, GivesNlohmannsEventsOrIsUnsure) {
    // Each round opens an array and an object, so the 0 in the middle sits 400 levels deep.
    std::string nested;
    for (int i = 0; i < 200; ++i)
        nested += "[{\"a\":";
    nested += "0";
    for (int i = 0; i < 200; ++i)
        nested += "}]";
    struct Case {
        std::string text;
        JsonScan scan;
    };
    const std::vector<Case> cases = {
        {R"({"b":1,"a":[1,2.5,"x",null,true,false,{"c":{"d":[]}}],"u":18446744073709551615})", JsonScan::Done},
        {" \t\r\n{ \"a\" : [ 1 , -2 , 0 , -0 , 3.25e-2 , 1E+3 , -0.0 , 9223372036854775807 ] } \n", JsonScan::Done},
        {R"(["\"\\\/\b\f\n\r\t", "\u00e9\u00C9", "\ud83d\ude00", "\u0000x", "é€😀", "a\u20acb"])", JsonScan::Done},
        {R"({"a":1,"a":2,"":{}})", JsonScan::Done},
        {R"(-9223372036854775808)", JsonScan::Done},
        {R"("text")", JsonScan::Done},
        {"0.1", JsonScan::Done},
        {"123456789012345678901234567890.5e-10", JsonScan::Done},
        {"[[],{},[[]],\"\"]", JsonScan::Done},
        {nested, JsonScan::Done},
        // Valid, but left to nlohmann: overflowing numbers, a byte order mark.
        {"18446744073709551616", JsonScan::Unsure},
        {"-9223372036854775809", JsonScan::Unsure},
        {"1e400", JsonScan::Unsure},
        {"1e-400", JsonScan::Unsure},
        {"\xEF\xBB\xBF{}", JsonScan::Unsure},
        // Errors of every kind.
        {"", JsonScan::Unsure},
        {"   ", JsonScan::Unsure},
        {"{", JsonScan::Unsure},
        {"[1,]", JsonScan::Unsure},
        {R"({"a":1,})", JsonScan::Unsure},
        {R"({"a" 1})", JsonScan::Unsure},
        {R"({1:2})", JsonScan::Unsure},
        {"{} x", JsonScan::Unsure},
        {"{}{}", JsonScan::Unsure},
        {"01", JsonScan::Unsure},
        {"-", JsonScan::Unsure},
        {"1.", JsonScan::Unsure},
        {".5", JsonScan::Unsure},
        {"1e", JsonScan::Unsure},
        {"+1", JsonScan::Unsure},
        {"NaN", JsonScan::Unsure},
        {"tru", JsonScan::Unsure},
        {"nulll", JsonScan::Unsure},
        {"\"unterminated", JsonScan::Unsure},
        {"\"tab\there\"", JsonScan::Unsure},
        {R"("\x")", JsonScan::Unsure},
        {R"("\u12")", JsonScan::Unsure},
        {R"("\ud800")", JsonScan::Unsure},
        {R"("\ud800\u0041")", JsonScan::Unsure},
        {R"("\udc00")", JsonScan::Unsure},
        {"\"\xC0\xAF\"", JsonScan::Unsure},     // overlong
        {"\"\xE0\x80\xAF\"", JsonScan::Unsure}, // overlong
        {"\"\xED\xA0\x80\"", JsonScan::Unsure}, // a surrogate in UTF-8
        {"\"\xF4\x90\x80\x80\"", JsonScan::Unsure}, // above U+10FFFF
        {"\"\xC3\"", JsonScan::Unsure},         // cut short
        {"\"\x80\"", JsonScan::Unsure},
        {"\"\xFF\"", JsonScan::Unsure},
        {"// note\n{}", JsonScan::Unsure},
        {std::string("[1,\0]", 5), JsonScan::Unsure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        EventLog ours;
        const JsonScan scan = core::ScanJson(c.text, ours);
        ASSERT_EQ(scan, c.scan);
        EventLog theirs;
        const bool valid = Json::sax_parse(c.text, &theirs);
        // Events are compared only for Done. Unsure says nothing about validity:
        // 18446744073709551616, one above the uint64 maximum, is fine for nlohmann as a double,
        // while "[1,]" is an error. After Unsure the scanner's partial events have no meaning
        // here.
        if (scan == JsonScan::Done) {
            EXPECT_TRUE(valid);
            EXPECT_EQ(ours.events, theirs.events);
        }
        // ParseJson gives nlohmann's document, or its error, whichever reader took the text.
        const auto parsed = core::ParseJson(c.text);
        // Json::parse throws where ParseJson returns an error, so the catch branch is the expected
        // path for bad text. It takes the base exception type because 1e400 raises an out-of-range
        // error rather than a syntax error.
        try {
            const Json expected = Json::parse(c.text);
            ASSERT_TRUE(parsed) << parsed.error;
            // Compared as text because Json equality treats 2 and 2.0 as equal; the written form
            // tells them apart.
            EXPECT_EQ(core::WriteJson(*parsed.value), core::WriteJson(expected));
        } catch (const Json::exception& e) {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(parsed.error, e.what());
        }
    }
}

TEST(JsonScannerTest, AnyDepthReadsWithoutRecursion) {
    // Each round adds two levels, so the text is 100000 levels deep, enough to threaten the stack
    // of a reader that calls itself for every level.
    constexpr int kDepth = 50000;
    std::string deep;
    for (int i = 0; i < kDepth; ++i)
        deep += "[{\"a\":";
    deep += "0";
    for (int i = 0; i < kDepth; ++i)
        deep += "}]";
    EventLog ours;
    ASSERT_EQ(core::ScanJson(deep, ours), JsonScan::Done);
    // Each round gives five events, namely array start, object start, key, object end and array
    // end, and the 0 adds one more: 50000 * 5 + 1 = 250001.
    EXPECT_EQ(ours.events.size(), static_cast<std::size_t>(kDepth) * 5 + 1);
}

TEST(JsonScannerTest, AHandlerRefusalStopsTheReading) {
    const std::string text = R"({"a":[1,{"b":"c"}],"d":true})";
    EventLog all;
    ASSERT_EQ(core::ScanJson(text, all), JsonScan::Done);
    // The full run gives 12 events, and each is refused once. With at = 3 both lists must end
    // after "unsigned 1", the fourth line. Refusing the last closing brace must also give Refused
    // and not Done, although the whole text has been read by then.
    for (std::size_t at = 0; at < all.events.size(); ++at) {
        SCOPED_TRACE(at);
        EventLog ours;
        ours.refuseAt = at;
        EXPECT_EQ(core::ScanJson(text, ours), JsonScan::Refused);
        EventLog theirs;
        theirs.refuseAt = at;
        EXPECT_FALSE(Json::sax_parse(text, &theirs));
        EXPECT_EQ(ours.events, theirs.events);
    }
}

} // namespace
