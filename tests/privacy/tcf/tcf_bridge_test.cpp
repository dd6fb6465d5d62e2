// The bridge's callbacks, the module's logger and the module of a platform without the library.
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "framework/sondel/SondelErrors.h"
#include "privacy/tcf/BlankConsent.h"
#include "privacy/tcf/Interop.h"
#include "privacy/tcf/TcfLog.h"

using namespace Sondel::TcfConsent;

// The listener takes three callbacks; the first is null here, so the call below also proves that
// an absent callback is skipped and not invoked.
TEST(TcfBridge, CallbacksMapTheirStatusAndPassTheNativeCodeUnchanged) {
    std::optional<Status> succeeded;
    std::optional<ErrorCode> failed;
    Interop::Listener listener{nullptr, [&](Status s) { succeeded = s; },
                               [&](Status, ErrorCode e, const std::string&) { failed = e; }};
    listener.onDialogShowing(); // no callback given: nothing
    listener.onSuccess(3);
    EXPECT_EQ(succeeded, Status::Obtained);
    // The largest 32-bit signed integer has to arrive as ErrorCode::Native, not be rejected as out
    // of range.
    listener.onError(2, 2147483647, "library failure");
    EXPECT_EQ(failed, ErrorCode::Native);

    // Emptied first, or the Obtained left by the earlier call would make the last check on it
    // meaningless.
    succeeded.reset();
    try {
        listener.onSuccess(4);
        FAIL() << "status 4 was taken";
    } catch (const Sondel::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "value");
        EXPECT_NE(std::string(e.what()).find("Value is not a valid Status."), std::string::npos);
    }
    // Still empty, so the number is converted before the callback is reached and a rejected status
    // never gets to it.
    EXPECT_FALSE(succeeded);
    EXPECT_THROW(Interop::ToStatus(-1), Sondel::ArgumentOutOfRangeException);
}

TEST(TcfBridge, WithLoggingOffOnlyWarningsAndErrorsRemain) {
    core::LogCapture capture;
    // The switch is state shared by the whole process, so the test turns it on again further down,
    // which also shows that info lines come back.
    Log::SetIsEnabled(false);
    Log::Info("an info line");
    Log::Warn("a warning line");
    Log::Error("an error line");
    Log::SetIsEnabled(true);
    Log::Info("another info line");
    EXPECT_FALSE(capture.Contains("an info line"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "[SondelConsentSDK]: a warning line"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "[SondelConsentSDK]: an error line"));
    EXPECT_TRUE(capture.Contains("[SondelConsentSDK]: another info line"));
}

TEST(TcfBridge, WithoutTheLibraryEveryOperationWarnsAndSucceedsAsANoOp) {
    // The capture has to exist before the consent object, because the constructor itself logs the
    // first warning checked here.
    core::LogCapture capture;
    BlankConsent consent;
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "Attempted to create a new \"IConsent\" instance on an unsupported platform."));
    auto initialized = consent.InitializeAsync({});
    // ASSERT, not EXPECT, so that Result() is not asked of an unfinished task.
    ASSERT_TRUE(initialized.IsCompleted());
    EXPECT_TRUE(initialized.Result().IsSuccessful());
    EXPECT_FALSE(consent.IsDialogRequired());
    EXPECT_FALSE(consent.IsOptionsDialogRequired());
    EXPECT_EQ(consent.GetStatus(), Status::Unknown);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "Attempted to call \"IConsent::GetStatus\" on an unsupported platform."));
    EXPECT_TRUE(capture.Contains("Please prompt for consent using the Ads & UA dialog instead."));
}
