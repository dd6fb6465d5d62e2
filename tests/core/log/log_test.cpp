/*
 * Checks the log's console output, its capture hook and the text helpers for markup and long
 * values. Console settings are global to Log, so ConsoleUnderTest changes them for one scope and
 * captures stderr meanwhile, while LogCapture collects lines independently of the console
 * threshold. The console tests copy the output into a string inside that scope and compare it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/log/Log.h"
#include "core/log/LogText.h"

using namespace core;

namespace {
// The console as a test sees it: printing on, at a given threshold and markup choice, restored after.
struct ConsoleUnderTest {
    // Initialised before the constructor body runs, so it holds the threshold from before the
    // change.
    LogSeverity saved = Log::ConsoleThreshold();
    ConsoleUnderTest(LogSeverity threshold, bool stripMarkup) {
        Log::SetConsoleEnabled(true);
        Log::SetConsoleThreshold(threshold);
        Log::SetConsoleStripsMarkup(stripMarkup);
        testing::internal::CaptureStderr();
    }
    // Ends the capture as well as returning the text, so call it once per object; a capture left
    // open would make the next CaptureStderr fail.
    std::string Printed() { return testing::internal::GetCapturedStderr(); }
    // The threshold returns to its saved value, while printing and stripping are simply switched
    // off.
    ~ConsoleUnderTest() {
        Log::SetConsoleThreshold(saved);
        Log::SetConsoleStripsMarkup(false);
        Log::SetConsoleEnabled(false);
    }
};
} // namespace

TEST(Log, TheThresholdFiltersTheConsoleAndHooksSeeEverySeverity) {
    LogCapture capture;
    std::string printed;
    {
        ConsoleUnderTest console(LogSeverity::Warning, false);
        Log::Debug("the answer");
        Log::Info("a step");
        Log::Warning("a warning");
        Log::Error("an error");
        printed = console.Printed();
    }
    EXPECT_EQ(printed, "[warning] a warning\n[error] an error\n");
    EXPECT_TRUE(capture.Contains(LogSeverity::Debug, "the answer"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Info, "a step"));
}

TEST(Log, SeverityNamesParse) {
    EXPECT_EQ(ParseLogSeverity("debug"), LogSeverity::Debug);
    EXPECT_EQ(ParseLogSeverity("info"), LogSeverity::Info);
    EXPECT_EQ(ParseLogSeverity("warning"), LogSeverity::Warning);
    EXPECT_EQ(ParseLogSeverity("error"), LogSeverity::Error);
    // An unknown name gives an empty result, and case counts, so "Info" is unknown too.
    EXPECT_FALSE(ParseLogSeverity("loud"));
    EXPECT_FALSE(ParseLogSeverity("Info"));
}

TEST(Log, ATerminalConsoleShowsLinesWithoutMarkup) {
    const std::string line = "<color=#2ECC71><b>### USER DATA ###</b></color> a < b <none>";
    std::string stripped, kept;
    {
        ConsoleUnderTest console(LogSeverity::Info, true);
        Log::Info(line);
        stripped = console.Printed();
    }
    {
        ConsoleUnderTest console(LogSeverity::Info, false);
        Log::Info(line);
        kept = console.Printed();
    }
    EXPECT_EQ(stripped, "[info] ### USER DATA ### a < b <none>\n");
    EXPECT_EQ(kept, "[info] " + line + "\n");
}

TEST(Log, MarkupStripping) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    // Only complete, known tags are removed. A lone "<", an unknown name, a closing tag with a
    // value and an unfinished "<b" stay as ordinary text.
    const Case cases[] = {
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"<color=red>x</color><size=40>y</size>", "xy"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<none> <bold> </color=red> <b", "<none> <bold> </color=red> <b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StripMarkup(c.text), c.stripped) << c.text;
}

TEST(Log, LongValuesAndLinesAreCut) {
    EXPECT_EQ(LogValue("short", 10), "short");
    EXPECT_EQ(LogValue("abcdefghijkl", 4), "abcd… (12 bytes in all)");
    // Never half a character: "é" is two bytes.
    EXPECT_EQ(LogValue("aé", 2), "a… (3 bytes in all)");

    LogCapture capture;
    Log::Info("nick : " + std::string(5'000'000, 'N'));
    ASSERT_EQ(capture.Lines().size(), 1u);
    // The extra 40 bytes leave room for the note about the full length, which comes on top of the
    // limit. That length is the 7 bytes of "nick : " plus 5000000.
    EXPECT_LE(capture.Lines()[0].text.size(), kLogLineLimit + 40);
    EXPECT_NE(capture.Lines()[0].text.find("(5000007 bytes in all)"), std::string::npos);
}
