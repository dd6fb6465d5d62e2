// The one-pass reader of word files against the general JSON reader it stands in for.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "level/words/WordData.h"
#include "level/words/WordDataText.h"
#include "support/TempFolder.h"

namespace {

// What the general reader makes of the text, and the lines it logs.
struct General {
    level::WordData data;
    std::vector<std::string> lines;
};
// A text that does not parse gives a default WordData here instead of a failure. The context is
// the name that starts the member paths in log lines, as in "odd.json.language".
General ReadGenerally(const std::string& text, const std::string& context) {
    // Opened before the parsing, so that every line logged while reading is caught.
    core::LogCapture log;
    auto parsed = core::ParseJson(text);
    General general{parsed ? level::WordDataFromJson(*parsed.value, context) : level::WordData{}, {}};
    for (const auto& line : log.Lines())
        general.lines.push_back(line.text);
    return general;
}

// The temporary stream is closed at the end of the statement, so a load right after it sees the
// whole text. Truncation keeps a shorter case from ending in the remains of a longer one.
void Write(const std::filesystem::path& path, const char* text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(WordDataTextTest, ShippedFilesReadInOnePassAsTheGeneralReaderReadsThem) {
    const std::filesystem::path folder = std::filesystem::path(PELLUM_CONTENT_DIR) / "words";
    for (const std::string language : {"en", "fr", "de", "it", "pt", "es"}) {
        SCOPED_TRACE(language);
        const auto path = folder / (language + ".json");
        const auto text = engine::Files::ReadText(path);
        ASSERT_TRUE(text);
        const auto plain = level::ReadPlainWordData(*text);
        // A shipped file that is refused here would still load through the general reader, only
        // more slowly, so no other check would show it.
        ASSERT_TRUE(plain) << "the shipped file is not in the plain shape";
        // Guards against a reader that accepts the file but returns few of its words.
        EXPECT_GT(plain->dictionary.size(), 10000u);
        // The general reader is slow under the sanitizers: two languages, one of them with accents.
        if (language != "en" && language != "fr") continue;
        const auto general = ReadGenerally(*text, path.filename().string());
        // The one-pass reader has no way to hand back messages, so it may accept only texts on
        // which the general reader would log nothing.
        EXPECT_TRUE(general.lines.empty());
        // Comparing the written JSON covers the nested lists in one step, with no comparison for
        // each member.
        EXPECT_EQ(level::ToJson(*plain), level::ToJson(general.data));
    }
}

TEST(WordDataTextTest, PlainTextsReadAsTheGeneralReaderAndOddOnesAreLeftToIt) {
    struct Case {
        const char* text;
        bool plain;
    };
    const std::vector<Case> cases = {
        {R"({})", true},
        {R"({"popularitySublistLength": 3, "language": "fr", "dictionary": []})", true},
        {R"({"language": "fr", "dictionary": ["\u00C9CRAN", "ÉTÉ", "A\"B"],
             "targetWordSets": [{"targetWords": [{"popularitySubLists": [{"words": ["ÉCRAN"]}, {}], "ID": "p"}],
                                 "letterCount": -5}, {}],
             "popularitySublistLength": 0})",
         true},
        {R"({"targetWordSets": [{"letterCount": 5, "targetWords": []}], "dictionary": ["A"]})", true},
        // Left to the general reader: it ignores, keeps defaults or takes the last of a repeat.
        {R"({"language": "fr", "version": 2})", false},
        {R"({"language": "fr", "language": "de"})", false},
        {R"({"language": null})", false},
        {R"({"language": 3, "dictionary": ["A", 5], "popularitySublistLength": "x"})", false},
        {R"({"dictionary": ["A", null]})", false},
        {R"({"dictionary": "A"})", false},
        {R"({"popularitySublistLength": 5.0})", false},
        {R"({"popularitySublistLength": 3000000000})", false},
        {R"({"popularitySublistLength": true})", false},
        {R"({"targetWordSets": [3]})", false},
        {R"({"targetWordSets": {}})", false},
        {R"({"targetWordSets": [{"letterCount": "5"}]})", false},
        {R"({"targetWordSets": [{"targetWords": [{"ID": 1}]}]})", false},
        {R"({"targetWordSets": [{"targetWords": [{"popularitySubLists": [{"words": [1], "x": 0}]}]}]})", false},
        {R"({"targetWordSets": [{"targetWords": [{"popularitySubLists": [[]]}]}]})", false},
        {R"([])", false},
        {R"("en")", false},
        {R"({"language": "en", )", false},
        {R"({} x)", false},
        {R"({}{})", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto plain = level::ReadPlainWordData(c.text);
        // A refused text has to give no value at all, never a partly filled one, because the
        // general reader then starts again from the text.
        ASSERT_EQ(plain.has_value(), c.plain);
        if (!plain) continue;
        const auto general = ReadGenerally(c.text, "case");
        EXPECT_TRUE(general.lines.empty());
        EXPECT_EQ(level::ToJson(*plain), level::ToJson(general.data));
    }
}

TEST(WordDataTextTest, OddFilesLoadWithTheGeneralReadersResultAndLogLines) {
    struct Case {
        const char* text;
        bool loads;
        std::vector<std::string> lines; // "@" stands for the file's path
    };
    // The cut text is 19 bytes long, so byte 20 in its message means the end of the input. In the
    // third case the unknown member "extra" is passed over without a line. In the last, the
    // repeated member, the null word and 5.0 are accepted silently, and only the "words" that is
    // no list is logged.
    const std::vector<Case> cases = {
        {R"({"language": "en", )", false, {"Word data @ is not valid JSON (byte 20)"}},
        {R"(["en"])", false, {"Word data @ is not a JSON object"}},
        {R"({"language": 3, "dictionary": ["A", 5], "popularitySublistLength": "x", "extra": 1})",
         true,
         {"JSON: \"odd.json.language\" has type integer, expected string; keeping the default",
          "JSON: \"odd.json.dictionary[1]\" has type integer, expected string; keeping the default",
          "JSON: \"odd.json.popularitySublistLength\" has type string, expected integer; keeping the default"}},
        {R"({"language": "de", "language": "fr", "dictionary": ["AB", null],
             "targetWordSets": [{"letterCount": 5.0, "targetWords": [{"ID": "p", "popularitySubLists": [{"words": 1}]}]}]})",
         true,
         {"JSON: \"odd.json.targetWordSets[0].targetWords[0].popularitySubLists[0].words\" has type integer, "
          "expected list; keeping the default"}},
    };
    test::TempFolder folder;
    const auto path = folder.path() / "odd.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write(path, c.text);
        // A new capture for each case, so lines from an earlier one cannot count here.
        core::LogCapture log;
        const auto data = level::LoadWordData(path);
        ASSERT_EQ(data.has_value(), c.loads);
        std::vector<std::string> expected;
        for (std::string line : c.lines) {
            // The temporary folder's path is known only at run time, so it is filled in here. Only
            // the messages for files that fail to load contain it; the others start from the file
            // name.
            if (const auto at = line.find('@'); at != std::string::npos) line.replace(at, 1, path.string());
            expected.push_back(line);
        }
        // The lines are copied and compared before the general reader runs again below and logs
        // the same complaints.
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            lines.push_back(line.text);
        // Equal vectors mean the same lines in the same order, with none extra, so a complaint
        // logged by both readers would fail here.
        EXPECT_EQ(lines, expected);
        if (data) {
            EXPECT_EQ(level::ToJson(*data), level::ToJson(ReadGenerally(c.text, "odd.json").data));
        }
    }
    // The repeated member's last value, a null word as an empty one, a whole-valued double as an integer.
    Write(path, cases[3].text);
    const auto repeated = level::LoadWordData(path);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->language, "fr");
    EXPECT_EQ(repeated->dictionary, (std::vector<std::u16string>{u"AB", u""}));
    // Asserted because the next line indexes the set. It also shows that a set with a bad "words"
    // member deep inside is kept.
    ASSERT_EQ(repeated->targetWordSets.size(), 1u);
    EXPECT_EQ(repeated->targetWordSets[0].letterCount, 5);
}

} // namespace
