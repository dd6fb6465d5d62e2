/*
 * Takes scenario scripts from text to verdict. ParseScenario turns the text into commands and a
 * separate list of errors, and RunScenario plays the commands against a host while the test steps
 * a FrameLoop, which must run far enough before Result is read. A failed line adds to the failure
 * count and the lines after it still run. A fake host records what it is told to do and answers
 * from maps that the test fills; the hook test also uses the engine's own host.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/loop/FrameLoop.h"
#include "engine/scenario/EngineScenarioHost.h"
#include "engine/scenario/ScenarioRunner.h"

using namespace engine::scenario;

TEST(ScenarioParse, ReadsCommandsAndReportsBadLinesByNumber) {
    const auto result = ParseScenario(
        "# a comment\n"
        "tap Canvas/Play Button\n"
        "tap-at 540 960\n"
        "drag 10 20 30 40 5\n"
        "wait 0.5\n"
        "expect-text Title Hello world\n"
        "network sideways\n"
        "wait soon\n"
        "jump\n"
        "tap-at 1\n");
    ASSERT_EQ(result.commands.size(), 5u);
    // The target runs to the end of the line, so a name with a space stays one argument.
    EXPECT_EQ(result.commands[0].args, std::vector<std::string>{"Canvas/Play Button"});
    EXPECT_EQ(result.commands[1].numbers, (std::vector<double>{540, 960}));
    EXPECT_EQ(result.commands[2].numbers.size(), 5u);
    // The first word is the target and the rest of the line is the expected text, kept as one
    // argument.
    EXPECT_EQ(result.commands[4].args, (std::vector<std::string>{"Title", "Hello world"}));
    ASSERT_EQ(result.errors.size(), 4u);
    // rfind from position 0 can only match at the start, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(result.errors[0].rfind("line 7:", 0), 0u);
    EXPECT_EQ(result.errors[1].rfind("line 8:", 0), 0u);
    EXPECT_EQ(result.errors[2], "line 9: unknown command 'jump'");
    EXPECT_EQ(result.errors[3].rfind("line 10:", 0), 0u);
}

namespace {
// Where a host call returns a string, empty means done and other text is the reason the line
// failed.
struct FakeHost : IScenarioHost {
    std::vector<std::string> calls;
    std::map<std::string, bool> active;
    std::map<std::string, std::string> texts;
    std::string Tap(const std::string& t) override {
        calls.push_back("tap " + t);
        // Being in the map is what counts, not the flag: an inactive object can be tapped here.
        return active.count(t) ? "" : "no object '" + t + "'";
    }
    std::string TapAt(engine::Vector2 p) override {
        calls.push_back("tap-at " + std::to_string(int(p.x)));
        return "";
    }
    std::string Drag(engine::Vector2, engine::Vector2, int) override { return ""; }
    std::string Key(const std::string& k) override {
        calls.push_back("key " + k);
        return "";
    }
    std::string Type(const std::string& t) override {
        calls.push_back("type " + t);
        return "";
    }
    bool keyboardTaken = true;
    // Key and Type report success in this fake, so this separate answer is what fails their line.
    std::string KeyboardTaken() override { return keyboardTaken ? "" : "nothing took it"; }
    void SetNetwork(bool on) override { calls.push_back(on ? "network on" : "network off"); }
    std::string Screenshot(const std::string&) override { return ""; }
    std::string Dump(const std::string&) override { return ""; }
    std::optional<bool> IsActive(const std::string& t) override {
        auto it = active.find(t);
        // nullopt sets an unknown target apart from an inactive one; without it expect-inactive
        // could pass on a misspelt path.
        if (it == active.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> TextOf(const std::string& t) override {
        auto it = texts.find(t);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};
} // namespace

TEST(ScenarioRun, CountsFailedExpectationsAndGoesOn) {
    engine::FrameLoop loop;
    FakeHost host;
    host.active = {{"Play", true}, {"Popup", false}};
    host.texts = {{"Title", "Hello"}};
    auto parsed = ParseScenario("tap Play\ntap Missing\nexpect-active Popup\nexpect-inactive Popup\n"
                                "expect-text Title Hello\nexpect-text Title Bye\nnetwork off\nwait 1\n"
                                "expect-inactive Play\nexpect-inactive Misspelt/Path\n");
    auto run = RunScenario(parsed.commands, &host);
    // Three seconds cover the scripted wait of 1 second and the lines after it.
    loop.RunSeconds(3);
    ASSERT_TRUE(run.IsCompleted());
    const auto outcome = run.Result();
    // The missing tap, the inactive popup, the wrong text, the active button and the missing path.
    EXPECT_EQ(outcome.failures, 5);
    EXPECT_NE(outcome.messages.back().find("no object 'Misspelt/Path'"), std::string::npos);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tap Play", "tap Missing", "network off"}));
}

TEST(ScenarioRun, WaitForGivesUpAfterItsLimit) {
    engine::FrameLoop loop;
    FakeHost host;
    host.active = {{"Late", false}};
    auto run = RunScenario(ParseScenario("wait-for Late 1\n").commands, &host);
    loop.RunFrames(30);
    // Turns active while the 1 second limit is still running, so the wait ends without a failure.
    host.active["Late"] = true;
    loop.RunFrames(10);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(run.Result().failures, 0);

    FakeHost never;
    never.active = {{"Late", false}};
    auto timedOut = RunScenario(ParseScenario("wait-for Late 1\n").commands, &never);
    // Two seconds go past the limit of 1, and giving up counts as one failure.
    loop.RunSeconds(2);
    ASSERT_TRUE(timedOut.IsCompleted());
    EXPECT_EQ(timedOut.Result().failures, 1);
}

TEST(ScenarioRun, AKeyOrTextThatNothingTookFailsItsLine) {
    engine::FrameLoop loop;
    FakeHost host;
    auto taken = RunScenario(ParseScenario("type CRANE\nkey Return\n").commands, &host);
    loop.RunFrames(10);
    ASSERT_TRUE(taken.IsCompleted());
    EXPECT_EQ(taken.Result().failures, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"type CRANE", "key Return"}));

    FakeHost ignored;
    ignored.keyboardTaken = false;
    auto lost = RunScenario(ParseScenario("type CRANE\nkey Return\n").commands, &ignored);
    loop.RunFrames(10);
    ASSERT_TRUE(lost.IsCompleted());
    EXPECT_EQ(lost.Result().failures, 2);
}

TEST(ScenarioRun, TestHooksGetTheirWordsAndAnUnknownOrFailingHookFailsItsLine) {
    engine::FrameLoop loop;
    EngineScenarioHost host("");
    std::vector<std::string> given;
    host.AddHook("grant", [&](const std::vector<std::string>& args) {
        given = args;
        return std::string();
    });
    host.AddHook("broken", [](const std::vector<std::string>&) -> std::string { throw std::runtime_error("no gems"); });
    // The last line has no name and is refused by the parser, so three commands run: one succeeds,
    // one is unknown and one throws, which makes the two failures below.
    auto parsed = ParseScenario("hook grant GemID 25\nhook missing\nhook broken\nhook\n");
    ASSERT_EQ(parsed.errors.size(), 1u) << "a hook needs a name";
    auto run = RunScenario(parsed.commands, &host);
    loop.RunFrames(10);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(given, (std::vector<std::string>{"GemID", "25"}));
    const auto outcome = run.Result();
    EXPECT_EQ(outcome.failures, 2);
    EXPECT_NE(outcome.messages[0].find("no test hook 'missing'"), std::string::npos);
    // The exception does not escape the run; its text becomes part of the message.
    EXPECT_NE(outcome.messages[1].find("no gems"), std::string::npos);

    // A host without hooks knows none.
    FakeHost plain;
    auto other = RunScenario(ParseScenario("hook grant GemID 25\n").commands, &plain);
    loop.RunFrames(5);
    EXPECT_EQ(other.Result().failures, 1);
}
