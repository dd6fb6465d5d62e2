/*
 * Checks how consent data is kept in step between the device and the backend, and how the dialog
 * policy is derived from it. The policy questions are static and read the cached consents, which
 * the tests replace through the registry. Syncing compares the string on the device with the one
 * in the backend and copies the later one over, judged by the creation time inside the string. A
 * helper has to be initialized before it can sync.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "framework/sondel/native/Registry.h"
#include "privacy/tcf/ConsentsHelper.h"
#include "privacy/tcf/Inspector.h"
#include "services/tcf/TcfRecord.h"
#include "support/TcfLibraryFixture.h"

using Sondel::Consents;
using Sondel::TcfConsent::ConsentsHelper;
using Sondel::TcfConsent::Inspector;

namespace {

// A device copy of the consents holding this "tcf" consent (answer text and answer properties).
void StoreTcfConsent(const std::string& answer, const core::Json& properties) {
    core::Json tcf{{"consentId", "tcf"}, {"version", "2.2"}, {"answer", answer}, {"consent", core::Json::object()}};
    // Null means that the consent carries no answer properties at all, which is not the same as an
    // empty object.
    if (!properties.is_null()) tcf["properties"] = properties;
    // The cache is dropped as well, because otherwise the next question would be answered from it
    // and not from the copy written here.
    Consents::ResetForTests();
    Sondel::Native::Registry::Set(Consents::Tag, Consents::CachedConsentsKeyInRegistry,
                                  core::WriteJson(core::Json{{"consents", core::Json::array({tcf})}}));
}

std::int64_t Ms(core::UtcTime t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

struct ConsentsHelperTest : testsupport::TcfLibraryFixture {};

} // namespace

TEST(ConsentsHelperTime, TheCreationTimeSitsInCharactersOneToSix) {
    // The first character is skipped and the next six are base-64 digits counting tenths of a
    // second: "AAAAAB" is 1, hence 100 milliseconds. Text after them is ignored.
    EXPECT_EQ(Ms(ConsentsHelper::DecodeBase64Time("CAAAAAB")), 100);
    EXPECT_EQ(Ms(ConsentsHelper::DecodeBase64Time("CAAAAAB-and-more")), 100);
    // Six characters are one too few, and text that is too short gives the epoch instead of an
    // error.
    EXPECT_EQ(ConsentsHelper::DecodeBase64Time("CAAAAA"), ConsentsHelper::UnixEpoch);
    EXPECT_EQ(ConsentsHelper::DecodeBase64Time(""), ConsentsHelper::UnixEpoch);
    // A character outside the alphabet counts as -1 in its place. As the highest of six digits it
    // contributes -64^5, so the result is a time long before the epoch.
    EXPECT_EQ(Ms(ConsentsHelper::DecodeBase64Time("C!AAAAB")), (-1LL * 64 * 64 * 64 * 64 * 64 + 1) * 100);
    // What the consent library writes decodes to when it was written, to the tenth of a second.
    const std::int64_t written = 1767225600123;
    // The last two digits are lost in the encoding: 1767225600123 comes back as 1767225600100.
    EXPECT_EQ(Ms(ConsentsHelper::DecodeBase64Time(services::tcf::EncodeTcString(true, false, written))),
              written / 100 * 100);
}

TEST_F(ConsentsHelperTest, TheDialogPolicyReadsTheTcfConsentAfresh) {
    struct Case {
        const char* answer;
        core::Json properties;
        bool disabled, forced, required, child;
    };
    // The rows show that the flag texts are trimmed and compared without regard to case, while
    // "yes" does not count as true. A forced prompt makes the dialog required even after a YES,
    // and a NO marks the player as a child.
    const Case cases[] = {
        {"NOT_ANSWERED", nullptr, false, false, true, false},
        {"YES", core::Json{{"prompt-disabled", "True"}}, true, false, false, false},
        {"YES", core::Json{{"prompt-forced", " true "}}, false, true, true, false},
        {"YES", core::Json{{"prompt-forced", "yes"}}, false, false, false, false},
        {"NO", nullptr, false, false, false, true},
    };
    for (const auto& c : cases) {
        StoreTcfConsent(c.answer, c.properties);
        EXPECT_EQ(ConsentsHelper::IsDialogDisabled(), c.disabled) << c.answer << c.properties;
        EXPECT_EQ(ConsentsHelper::IsDialogForced(), c.forced) << c.answer << c.properties;
        EXPECT_EQ(ConsentsHelper::IsTcfDialogRequired(), c.required) << c.answer << c.properties;
        EXPECT_EQ(ConsentsHelper::IsChild(), c.child) << c.answer << c.properties;
    }
    Consents::ResetForTests();
    Sondel::Native::Registry::Remove(Consents::Tag, Consents::CachedConsentsKeyInRegistry);
    EXPECT_TRUE(ConsentsHelper::IsChild()); // no "tcf" consent at all
    // A missing consent counts as a child, and a child is not asked, so no dialog is required.
    EXPECT_FALSE(ConsentsHelper::IsTcfDialogRequired());
}

TEST_F(ConsentsHelperTest, TheLaterTcStringWinsAndEqualCopiesAreLeftAlone) {
    StartBackend();
    auto session = LoggedIn();
    // The library and the helper must be working for the same player before data is passed between
    // them.
    services::tcf::TcfNativeLibrary::SetPlayer(PlayerId(*session));
    ConsentsHelper helper(session);
    Await(helper.InitializeAsync({}));
    ASSERT_TRUE(helper.IsInitialized());

    core::LogCapture capture;
    Await(helper.SyncTcfDataAsync({})); // nothing anywhere
    EXPECT_TRUE(capture.Contains("skipped because there is no TCF data on the device"));

    // A choice made on this device goes up with its backup.
    const auto made = services::tcf::MakeRecord(true, false, NowMs());
    // Importing a backup puts the record on the device without going through a dialog.
    Inspector::ImportBackup(services::tcf::WriteBackup(made));
    Await(helper.SyncTcfDataAsync({}));
    auto stored = server.ConsentAnswer(PlayerId(*session), "tcf");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["answer"], "YES");
    EXPECT_EQ((*stored)["properties"]["tcstring"], made.tcString);
    EXPECT_EQ((*stored)["properties"]["addtlconsents"], made.addtlConsents);
    // The whole backup goes up beside the string, so another device can restore every part of the
    // choice.
    EXPECT_EQ((*stored)["properties"]["tcdata"], Inspector::ExportBackup());

    // The same on both sides: nothing is sent.
    const auto answersBefore = server.RequestCount("/consents");
    Await(helper.SyncTcfDataAsync({}));
    EXPECT_TRUE(capture.Contains("skipped because both the TCF string and non-TCF consents are the same"));
    // The unchanged request count shows that equal copies are detected without sending an answer.
    EXPECT_EQ(server.RequestCount("/consents"), answersBefore);

    // A later choice in the backend (made on another device) comes down.
    Inspector::ClearData();
    loop.RunSeconds(1);
    Consents consents(session);
    // The record is dated a minute ahead, so its creation time is clearly later than that of the
    // first choice.
    const auto later = services::tcf::MakeRecord(false, false, NowMs() + 60000);
    // The answer is sent through a separate client, so the backend gets the later string while the
    // device does not.
    Await(consents.UpdateAnswerAsync("tcf", "2.2", Consents::Answer::Yes,
                                     std::map<std::string, std::string>{{"tcstring", later.tcString},
                                                                        {"tcdata", services::tcf::WriteBackup(later)}}));
    // The device is given the earlier choice again, so the sync has two different strings to
    // compare.
    Inspector::ImportBackup(services::tcf::WriteBackup(made));
    Await(helper.SyncTcfDataAsync({}));
    EXPECT_EQ(Inspector::GetTcfString(), later.tcString);
}

TEST_F(ConsentsHelperTest, AHelperWhoseFetchFailedOnlyLogsWhenAskedToSync) {
    StartBackend();
    auto session = LoggedIn();
    server.SetFault(services::SondelBackendFault::Down);
    ConsentsHelper helper(session);
    core::LogCapture capture;
    Await(helper.InitializeAsync({}));
    // The failed fetch does not throw. The caller learns of it from this flag and from the log.
    EXPECT_FALSE(helper.IsInitialized());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Failed to initialize Sondel consents helper: NetworkError"));
    // Without a successful init, syncing completes normally and only logs an error, so awaiting it
    // does not throw.
    Await(helper.SyncTcfDataAsync({}));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error,
                                 "Failed to synchronize TCF consents data with Sondel consents data because class has "
                                 "already been disposed."));
}
