/*
 * Opens links in two modes and checks what passes, what is logged and what reaches the desktop
 * opener. A link is checked for scheme and form; an accepted one is recorded in OpenedUrls by
 * default, or in Launch mode handed to xdg-open in a child process and not recorded. The launch
 * tests put their own folder on PATH to decide which xdg-open is found, and reap the child before
 * reading what it left.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/app/UrlLauncher.h"
#include "engine/files/Files.h"
#include "support/TempFolder.h"

namespace {
using engine::Application;
using engine::Files;

class OpenUrlTest : public ::testing::Test {};

TEST_F(OpenUrlTest, OnlyWellFormedWebMailAndStoreLinksAreAccepted) {
    const char* accepted[] = {
        "https://play.google.com/store/apps/details?id=com.drommel.pellum",
        "http://example.com/",
        "HTTPS://EXAMPLE.COM/path#frag",
        "mailto:support@example.com?subject=Hello%20there",
        "market://details?id=com.drommel.pellum",
        "https://example.com/privacyweb/index.html?token=abc&appId=1&locale=en-US",
    };
    for (const char* url : accepted) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(Application::OpenURL(url));
    }
    EXPECT_EQ(Application::OpenedUrls().size(), std::size(accepted));
    EXPECT_EQ(Application::OpenedUrls().back(), accepted[std::size(accepted) - 1]);
}

TEST_F(OpenUrlTest, OtherSchemesAndMalformedLinksAreRefusedAndLogged) {
    struct Case {
        const char* url;
        const char* logged; // what the log line names
    };
    // Three kinds of refusal: a scheme that isn't accepted, no scheme at all, and an accepted
    // scheme with a bad rest. That last kind covers a missing // or host, an empty mailto, and
    // characters such as a space, quote, backtick, newline, pipe or non-ASCII byte.
    const Case refused[] = {
        {"javascript:alert(1)", "scheme \"javascript\""},
        {"file:///etc/passwd", "scheme \"file\""},
        {"ftp://example.com/x", "scheme \"ftp\""},
        {"intent://scan/#Intent;scheme=zxing;end", "scheme \"intent\""},
        {"sms:+123", "scheme \"sms\""},
        {"", "no usable scheme"},
        {"example.com/path", "no usable scheme"},
        {"--help", "no usable scheme"},
        {"https:example.com", "scheme \"https\""},
        {"https://", "scheme \"https\""},
        {"mailto:", "scheme \"mailto\""},
        {"https://example.com/a b", "scheme \"https\""},
        {"https://example.com/\"quoted\"", "scheme \"https\""},
        {"https://example.com/`id`", "scheme \"https\""},
        {"https://example.com/\nsecond-line", "scheme \"https\""},
        {"https://example.com/caf\xC3\xA9", "scheme \"https\""},
        {"https://example.com/a|b", "scheme \"https\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.url);
        core::LogCapture log;
        EXPECT_FALSE(Application::OpenURL(c.url));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].severity, core::LogSeverity::Warning);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0].text;
        // The link itself must stay out of the log. Short ones aren't checked: sms:+123 has 8
        // characters and skips this.
        if (std::string(c.url).size() > 12) {
            EXPECT_FALSE(log.Contains(c.url));
        }
    }
    EXPECT_TRUE(Application::OpenedUrls().empty());
}

// A stand-in xdg-open on PATH that writes down the arguments it was given.
class FakeXdgOpen {
public:
    // The fake folder comes first on PATH, so its xdg-open is found before a real one. tmp_ is
    // declared before path_ because this initializer needs the folder.
    FakeXdgOpen() : path_("PATH", (tmp_.path().string() + ":/usr/bin:/bin").c_str()) {
        // The script writes its argument count and then each argument on its own line, so a link
        // split in two would show as a different count.
        const std::string script =
            "#!/bin/sh\n"
            "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
            (tmp_ / "args").string() + "'\n";
        EXPECT_TRUE(Files::WriteAtomic(tmp_ / "xdg-open", script));
        ::chmod((tmp_ / "xdg-open").c_str(), 0755);
    }
    const test::TempFolder& folder() const { return tmp_; }
    std::string Arguments() const { return Files::ReadText(tmp_ / "args").value_or("<not run>"); }

private:
    test::TempFolder tmp_;
    test::ScopedEnv path_;
};

TEST_F(OpenUrlTest, LaunchHandsTheLinkToXdgOpenAsOneArgumentWithoutAShell) {
    FakeXdgOpen fake;
    Application::SetUrlOpenMode(engine::UrlOpenMode::Launch);
    // Through a shell this would run mkdir and trip over the lone quote.
    const std::string url =
        "https://example.com/p?q=1;mkdir$IFS" + (fake.folder() / "pwned").string() + ";x=$(id)&y='z#frag";
    ASSERT_TRUE(Application::OpenURL(url));
    // The script runs in its own process, so it must be reaped before its file is read.
    EXPECT_EQ(Application::ReapLaunchedProcesses(true), 1);
    EXPECT_EQ(fake.Arguments(), "1\n" + url + "\n");
    EXPECT_FALSE(Files::Exists(fake.folder() / "pwned"));
    EXPECT_TRUE(Application::OpenedUrls().empty());
}

TEST_F(OpenUrlTest, LaunchLogsTheHostButNotTheQuery) {
    FakeXdgOpen fake;
    Application::SetUrlOpenMode(engine::UrlOpenMode::Launch);
    core::LogCapture log;
    ASSERT_TRUE(Application::OpenURL("https://user:pw@example.com/privacyweb/index.html?token=s3cr3t"));
    Application::ReapLaunchedProcesses(true);
    EXPECT_TRUE(log.Contains("example.com"));
    EXPECT_FALSE(log.Contains("s3cr3t"));
    EXPECT_FALSE(log.Contains("pw@"));
}

TEST_F(OpenUrlTest, AMissingXdgOpenIsReportedAsAFailure) {
    test::TempFolder empty;
    test::ScopedEnv path("PATH", empty.path().c_str());
    Application::SetUrlOpenMode(engine::UrlOpenMode::Launch);
    core::LogCapture log;
    // The link is well formed, so false here means the launch failed, and it logs an error where a
    // refused link logs a warning.
    EXPECT_FALSE(Application::OpenURL("https://example.com/"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "xdg-open"));
}

} // namespace
