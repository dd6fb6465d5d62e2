/*
 * Pins down the text format of the save file byte for byte, together with a reader that accepts
 * more than the writer produces. Write turns an ordered set of keys and typed values into nested
 * text with numbered objects and types, and Read rebuilds the values, including lists and texts
 * shared between keys. The tests go from fixed layouts through quoting and number texts to
 * tolerated deviations, skipped entries and files that must be refused. Minor trouble ends up in
 * the warnings of the result, while structural damage throws SaveFormatError.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/SaveFileFormat.h"
#include "foundation/save/SaveNumberText.h"

namespace {
using foundation::SaveData;
using foundation::SaveFormatError;
using foundation::SaveText;
using foundation::SaveTextList;
using foundation::SaveValue;
namespace Format = foundation::SaveFileFormat;
namespace Number = foundation::SaveNumberText;

// Returns a shared pointer because the format tracks identity: one pointer stored under two keys
// is written once and then referenced, whereas two calls with equal text give separate objects.
SaveText Text(std::string s) {
    return std::make_shared<const std::string>(std::move(s));
}
SaveTextList List(std::vector<std::string> items) {
    return std::make_shared<const std::vector<std::string>>(std::move(items));
}

// The part that is the same in each written file. The root takes object id 0 and type number 0 and
// the comparer takes 1 and 1, so the first stored value starts at 2 for both.
constexpr const char* kHeader =
    "{\n"
    "    \"$id\": 0,\n"
    "    \"$type\": \"0|KorvelGames.SaveSystem.SaveService+SaveData, KorvelStandardSetup\",\n"
    "    \"comparer\": {\n"
    "        \"$id\": 1,\n"
    "        \"$type\": \"1|System.Collections.Generic.GenericEqualityComparer`1[[System."
    "String, mscorlib]], mscorlib\"\n"
    "    },\n";

TEST(SaveFileFormatTest, EmptyStoreLayout) {
    const std::string expected = std::string(kHeader) + "    \"$rlength\": 0,\n"
                                                        "    \"$rcontent\": [\n"
                                                        "    ]\n"
                                                        "}";
    // An empty store still writes its length and an empty list, with the closing bracket on its
    // own line and no line break after the last brace.
    EXPECT_EQ(Format::Write(SaveData()), expected);
}

TEST(SaveFileFormatTest, TwoEntryLayoutAndTypeNumbering) {
    SaveData data;
    data.Set("Korvel.DataService.IsNewUser", false);
    data.Set("Korvel.DataService.TargetWordIndex", std::int32_t{12});
    // Object ids keep counting, 2, 3, 4, while a type number belongs to a type. Boolean was named
    // as 2 by the first entry, so the third entry has id 4 but type 2 without the name.
    data.Set("Korvel.DataService.IsHapticEnabled", true); // second truth value: bare type number

    const std::string expected = std::string(kHeader) +
                                 "    \"$rlength\": 3,\n"
                                 "    \"$rcontent\": [\n"
                                 "        {\n"
                                 "            \"$k\": \"Korvel.DataService.IsNewUser\",\n"
                                 "            \"$v\": {\n"
                                 "                \"$id\": 2,\n"
                                 "                \"$type\": \"2|System.Boolean, mscorlib\",\n"
                                 "                false\n"
                                 "            }\n"
                                 "        },\n"
                                 "        {\n"
                                 "            \"$k\": \"Korvel.DataService.TargetWordIndex\",\n"
                                 "            \"$v\": {\n"
                                 "                \"$id\": 3,\n"
                                 "                \"$type\": \"3|System.Int32, mscorlib\",\n"
                                 "                12\n"
                                 "            }\n"
                                 "        },\n"
                                 "        {\n"
                                 "            \"$k\": \"Korvel.DataService.IsHapticEnabled\",\n"
                                 "            \"$v\": {\n"
                                 "                \"$id\": 4,\n"
                                 "                \"$type\": 2,\n"
                                 "                true\n"
                                 "            }\n"
                                 "        }\n"
                                 "    ]\n"
                                 "}";
    EXPECT_EQ(Format::Write(data), expected);
}

TEST(SaveFileFormatTest, EveryKindListsAndSharedObjects) {
    SaveData data;
    const SaveTextList words = List({"CRANE", "SLATE"});
    const SaveText nick = Text("Ana");
    // Too large for 32 bits, so it would not survive being narrowed to Int32 on the way.
    data.Set("a", std::int64_t{-9000000000});
    data.Set("b", 1e21f);
    data.Set("c", 0.1);
    data.Set("d", nick);
    data.Set("e", words);
    // Identity decides here, not content: this entry becomes $iref:6, pointing at the id that "e"
    // received.
    data.Set("f", words); // the same list object again
    data.Set("g", nick);  // the same text object again
    // An empty list is still an object of its own. The two references before it used up no ids, so
    // it gets 7, and it reuses type number 6 from the first list.
    data.Set("h", List({}));

    // Texts inside a list stand there as bare quoted strings, without an id or type of their own;
    // a text stored directly under a key gets the full wrapper.
    const std::string expected =
        std::string(kHeader) +
        "    \"$rlength\": 8,\n"
        "    \"$rcontent\": [\n"
        "        {\n"
        "            \"$k\": \"a\",\n"
        "            \"$v\": {\n"
        "                \"$id\": 2,\n"
        "                \"$type\": \"2|System.Int64, mscorlib\",\n"
        "                -9000000000\n"
        "            }\n"
        "        },\n"
        "        {\n"
        "            \"$k\": \"b\",\n"
        "            \"$v\": {\n"
        "                \"$id\": 3,\n"
        "                \"$type\": \"3|System.Single, mscorlib\",\n"
        "                1E+21\n"
        "            }\n"
        "        },\n"
        "        {\n"
        "            \"$k\": \"c\",\n"
        "            \"$v\": {\n"
        "                \"$id\": 4,\n"
        "                \"$type\": \"4|System.Double, mscorlib\",\n"
        "                0.1\n"
        "            }\n"
        "        },\n"
        "        {\n"
        "            \"$k\": \"d\",\n"
        "            \"$v\": {\n"
        "                \"$id\": 5,\n"
        "                \"$type\": \"5|System.String, mscorlib\",\n"
        "                \"Ana\"\n"
        "            }\n"
        "        },\n"
        "        {\n"
        "            \"$k\": \"e\",\n"
        "            \"$v\": {\n"
        "                \"$id\": 6,\n"
        "                \"$type\": \"6|System.Collections.Generic.List`1[[System.String, "
        "mscorlib]], mscorlib\",\n"
        "                \"$rlength\": 2,\n"
        "                \"$rcontent\": [\n"
        "                    \"CRANE\",\n"
        "                    \"SLATE\"\n"
        "                ]\n"
        "            }\n"
        "        },\n"
        "        {\n"
        "            \"$k\": \"f\",\n"
        "            \"$v\": $iref:6\n"
        "        },\n"
        "        {\n"
        "            \"$k\": \"g\",\n"
        "            \"$v\": $iref:5\n"
        "        },\n"
        "        {\n"
        "            \"$k\": \"h\",\n"
        "            \"$v\": {\n"
        "                \"$id\": 7,\n"
        "                \"$type\": 6,\n"
        "                \"$rlength\": 0,\n"
        "                \"$rcontent\": [\n"
        "                ]\n"
        "            }\n"
        "        }\n"
        "    ]\n"
        "}";
    const std::string written = Format::Write(data);
    EXPECT_EQ(written, expected);

    // Read back: every value, the sharing kept, and the same bytes again.
    const auto read = Format::Read(written);
    EXPECT_TRUE(read.warnings.empty());
    ASSERT_EQ(read.data.Count(), 8u);
    EXPECT_EQ(std::get<std::int64_t>(*read.data.Find("a")), -9000000000);
    EXPECT_EQ(std::get<float>(*read.data.Find("b")), 1e21f);
    EXPECT_EQ(std::get<double>(*read.data.Find("c")), 0.1);
    EXPECT_EQ(*std::get<SaveText>(*read.data.Find("g")), "Ana");
    const auto& e = std::get<SaveTextList>(*read.data.Find("e"));
    EXPECT_EQ(*e, (std::vector<std::string>{"CRANE", "SLATE"}));
    // Compares addresses, not contents: the reference must lead back to the same list object, not
    // to an equal copy.
    EXPECT_EQ(e.get(), std::get<SaveTextList>(*read.data.Find("f")).get());
    EXPECT_TRUE(std::get<SaveTextList>(*read.data.Find("h"))->empty());
    // Writing what was read must give identical bytes. That holds only if order, value types and
    // sharing all survived the reading.
    EXPECT_EQ(Format::Write(read.data), expected);
}

TEST(SaveFileFormatTest, QuotedTextEscapes) {
    EXPECT_EQ(Format::Quote("a\"b\\c\nd\xC3\xA9"), "\"a\\\"b\\\\c\\nd\\u00e9\"");
    // The length of 6 is passed because the text begins with a zero byte, where a plain C string
    // would end.
    EXPECT_EQ(Format::Quote(std::string("\0\a\b\t\f\r", 6)), "\"\\0\\a\\b\\t\\f\\r\"");
    // Other control characters and 7-bit text stay as they are; beyond the 16-bit range: two units.
    EXPECT_EQ(Format::Quote("\x01~"), "\"\x01~\"");
    // U+20AC fits one 16-bit unit. U+1F600 does not: less 0x10000 it is 0xF600, whose upper ten
    // bits 0x3D give d83d and lower ten bits 0x200 give de00.
    EXPECT_EQ(Format::Quote("\xE2\x82\xAC\xF0\x9F\x98\x80"), "\"\\u20ac\\ud83d\\ude00\"");
    // A broken byte cannot be kept as it is; it becomes the replacement character.
    EXPECT_EQ(Format::Quote("x\xFFy"), "\"x\\ufffdy\"");

    // And back.
    SaveData data;
    // The explicit length of 20 bytes keeps the zero byte in the middle. The text also holds a
    // backslash followed by n right before a real line break, two things that must not be mixed up
    // when unescaping.
    const std::string tricky = std::string("q\"b\\n\nt\tz\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x01", 20);
    // Used as key and as value, so both are put through the same quoting and reading.
    data.Set(tricky, Text(tricky));
    const auto read = Format::Read(Format::Write(data));
    ASSERT_NE(read.data.Find(tricky), nullptr);
    EXPECT_EQ(*std::get<SaveText>(*read.data.Find(tricky)), tricky);
    // Characters beyond 7 bits are written as escapes, so the output is plain ASCII whatever the
    // text contains.
    for (char c : Format::Write(data))
        EXPECT_LT(static_cast<unsigned char>(c), 128u);
}

TEST(SaveFileFormatTest, NumberTexts) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // Shows where the notation changes: 1234567 has seven integer digits and stays plain, 12345678
    // has eight and gets an exponent. On the small side 0.0001 is plain and 0.00001 becomes 1E-05.
    // Exponents carry a sign and at least two digits.
    for (const auto& c : std::vector<FloatCase>{{0.0f, "0"},
                                                {-0.0f, "-0"},
                                                {1.5f, "1.5"},
                                                {0.1f, "0.1"},
                                                {-3.25f, "-3.25"},
                                                {1234567.0f, "1234567"},
                                                {12345678.0f, "1.2345678E+07"},
                                                {1e21f, "1E+21"},
                                                {0.0001f, "0.0001"},
                                                {0.00001f, "1E-05"},
                                                {3.4028235e38f, "3.4028235E+38"},
                                                {1.401298e-45f, "1E-45"}}) {
        EXPECT_EQ(Number::FormatSingle(c.value), c.text) << c.text;
        const auto back = Number::ParseSingle(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, c.value) << c.text;
        // -0.0 equals 0.0 in a comparison, so the sign has to be checked separately to see that
        // "-0" reads back as negative zero.
        EXPECT_EQ(std::signbit(*back), std::signbit(c.value)) << c.text;
    }
    struct DoubleCase {
        double value;
        const char* text;
    };
    // Doubles change notation later than floats: the 15 digits of 123456789012345 stay plain,
    // while 1e15 with its 16 digits is written as 1E+15.
    for (const auto& c : std::vector<DoubleCase>{{0.1, "0.1"},
                                                 {100.0, "100"},
                                                 {123456789012345.0, "123456789012345"},
                                                 {1e15, "1E+15"},
                                                 {1.7976931348623157e308, "1.7976931348623157E+308"},
                                                 {2.5e-7, "2.5E-07"},
                                                 {-1234.5678, "-1234.5678"}}) {
        EXPECT_EQ(Number::FormatDouble(c.value), c.text) << c.text;
        EXPECT_EQ(Number::ParseDouble(c.text), c.value) << c.text;
    }
    EXPECT_EQ(Number::FormatDouble(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(Number::FormatSingle(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(Number::FormatDouble(std::nan("")), "NaN");
    // NaN is not equal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(*Number::ParseDouble("NaN")));
    EXPECT_EQ(Number::ParseSingle("-Infinity"), -std::numeric_limits<float>::infinity());
    // Just the exact spellings Infinity and NaN are numbers, not the short forms that C functions
    // take. A decimal comma, hexadecimal, an exponent without digits and trailing letters are
    // refused too.
    for (const char* bad : {"", "1,5", "inf", "nan", "0x10", "1e", "12abc"})
        EXPECT_FALSE(Number::ParseDouble(bad)) << bad;
    // One above the int32 maximum has no value, while the minimum on the next line is still in
    // range.
    EXPECT_FALSE(Number::ParseInt32("2147483648"));
    EXPECT_EQ(Number::ParseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
}

TEST(SaveFileFormatTest, ReaderToleratesLayoutDeviations) {
    // Other blanks and line breaks, no blank after colons, a trailing comma, unknown members.
    const std::string text =
        "\xEF\xBB\xBF{ \"$id\":0,\r\n\t\"$type\":\"0|KorvelGames.SaveSystem.SaveService+SaveData, "
        "KorvelStandardSetup\","
        "\"comparer\":{\"$id\":1,\"$type\":\"1|Something.Else\"},\"extra\":[1,2],"
        "\"$rlength\":2,\"$rcontent\":[{\"$k\":\"x\",\"$v\":{\"$id\":2,\"$type\":\"2|System.Int32, "
        "mscorlib\",-7}},"
        "{\"$k\":\"y\",\"$v\":{\"$id\":3,\"$type\":2,8}},]}";
    // The text starts with a byte order mark, and the comparer has an unfamiliar type name;
    // neither stops the reader. The bare type number 2 of "y" resolves because "x" named that type
    // earlier.
    const auto read = Format::Read(text);
    EXPECT_EQ(std::get<std::int32_t>(*read.data.Find("x")), -7);
    EXPECT_EQ(std::get<std::int32_t>(*read.data.Find("y")), 8);
}

TEST(SaveFileFormatTest, UnknownValueTypesAndNullsAreSkippedWithAWarning) {
    const std::string text =
        std::string(kHeader) +
        "    \"$rlength\": 3,\n"
        "    \"$rcontent\": [\n"
        "        {\"$k\": \"old\", \"$v\": {\"$id\": 2, \"$type\": \"2|System.Decimal, mscorlib\", 1}},\n"
        "        {\"$k\": \"kept\", \"$v\": {\"$id\": 3, \"$type\": \"3|System.Boolean, mscorlib\", true}},\n"
        "        {\"$k\": \"gone\", \"$v\": null}\n"
        "    ]\n"
        "}";
    const auto read = Format::Read(text);
    // The stated $rlength of 3 matches the entries in the file, not those kept. Two are dropped
    // without tripping the length check, and the readable one between them survives.
    EXPECT_EQ(read.data.Count(), 1u);
    EXPECT_EQ(std::get<bool>(*read.data.Find("kept")), true);
    // The warnings follow the order of the file: first the unsupported type, then the null value.
    ASSERT_EQ(read.warnings.size(), 2u);
    EXPECT_NE(read.warnings[0].find("System.Decimal"), std::string::npos);
    EXPECT_NE(read.warnings[1].find("gone"), std::string::npos);
}

TEST(SaveFileFormatTest, KeysThatDifferOnlyInInvalidUtf8ReadAsTheOneKeyTheWriterWritesBack) {
    // The bytes FF and FE are both invalid and both read as U+FFFD, so the first two keys become
    // the same key. The text of the last entry is a three-byte sequence cut after two bytes, and
    // it gives one replacement character for each byte.
    const std::string text =
        std::string(kHeader) +
        "    \"$rlength\": 3,\n"
        "    \"$rcontent\": [\n"
        "        {\"$k\": \"k\xff\", \"$v\": {\"$id\": 2, \"$type\": \"2|System.Int32, mscorlib\", 1}},\n"
        "        {\"$k\": \"k\xfe\", \"$v\": {\"$id\": 3, \"$type\": 2, 2}},\n"
        "        {\"$k\": \"caf\xc3\xa9\", \"$v\": {\"$id\": 4, \"$type\": \"3|System.String, mscorlib\", "
        "\"\xe2\x82\"}}\n"
        "    ]\n"
        "}";
    const auto read = Format::Read(text);
    ASSERT_EQ(read.data.Count(), 2u);
    // The later of the two colliding entries wins, so the value is 2 and not 1; the collision is
    // reported in the single warning below.
    EXPECT_EQ(std::get<std::int32_t>(*read.data.Find("k\xEF\xBF\xBD")), 2);
    // A raw UTF-8 key is kept as it is; a cut sequence in a text reads as U+FFFD.
    EXPECT_EQ(*std::get<SaveText>(*read.data.Find("caf\xc3\xa9")), "\xEF\xBF\xBD\xEF\xBF\xBD");
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_NE(read.warnings[0].find("second entry"), std::string::npos);

    // What was read is exactly what the writer writes and reads back.
    const auto again = Format::Read(Format::Write(read.data));
    ASSERT_EQ(again.data.Count(), read.data.Count());
    // Reading has already replaced the invalid bytes, so a further round of writing and reading
    // must change neither keys nor output.
    for (std::size_t i = 0; i < read.data.Count(); ++i) {
        EXPECT_EQ(again.data.Entries()[i].key, read.data.Entries()[i].key);
        EXPECT_EQ(Format::Write(again.data), Format::Write(read.data));
    }
}

TEST(SaveFileFormatTest, BrokenFilesAreRefused) {
    // The valid starting point for the damaged copies: "k" is object 2 with type 2, and "t" is
    // object 3 with type 3.
    const std::string good = [] {
        SaveData d;
        d.Set("k", std::int32_t{5});
        d.Set("t", Text("v"));
        return Format::Write(d);
    }();
    // If the undamaged text were refused as well, the throws expected below would prove nothing
    // about the damage.
    ASSERT_NO_THROW(Format::Read(good));

    // Changes the first occurrence of from in a copy of good. The searched text must occur there:
    // otherwise find returns npos and std::string::replace throws out_of_range, which is not the
    // error the test expects.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Most cases spoil one thing in an otherwise valid file. The renamed "$rcontentX" is passed
    // over as an unknown member, so the missing list is what fails; $iref:9 points past the
    // highest id, 3; and type 7 is used without having been named. The last case nests 1000
    // arrays, which must end in the format error and not exhaust the stack.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not an object", "[1, 2]"},
        {"cut off", good.substr(0, good.size() / 2)},
        {"text after the end", good + "}"},
        {"another root type", replace("SaveService+SaveData", "SaveService+Other")},
        {"count does not match", replace("\"$rlength\": 2", "\"$rlength\": 3")},
        {"integer out of range", replace("                5\n", "                99999999999\n")},
        {"no entry list", replace("\"$rcontent\"", "\"$rcontentX\"")},
        {"unknown reference",
         replace("\"$v\": {\n                \"$id\": 3,\n                \"$type\": \"3|System.String, "
                 "mscorlib\",\n                \"v\"\n            }",
                 "\"$v\": $iref:9")},
        {"type number never named", replace("\"3|System.String, mscorlib\"", "7")},
        {"bad escape", replace("\"v\"", "\"\\q\"")},
        {"deep nesting", std::string(1000, '[') + std::string(1000, ']')},
    };
    // The case name is added to the message, since the texts are too long to tell the failing case
    // from them.
    for (const auto& [name, text] : cases)
        EXPECT_THROW(Format::Read(text), SaveFormatError) << name;
}

} // namespace
