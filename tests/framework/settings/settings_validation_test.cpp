/*
 * Checks which settings count as usable and how errors are reported. The tests on whole records
 * start from Complete() and break chosen fields, so each error can be traced to a change.
 * SettingsValidator::Validate returns errors grouped by the type that holds the field, the
 * record's own Validate() logs the outcome, and KorvelValidate does a general walk that includes
 * iOS-only fields. The last test tries the integer rule by itself.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "framework/settings/KorvelValidation.h"
#include "framework/settings/SettingsValidator.h"

using namespace framework;

namespace {
// Fills every field that the tests below expect to be required, secrets included. It returns a
// fresh record, so a test can damage its copy freely.
KorvelFrameworkSettings Complete() {
    KorvelFrameworkSettings s;
    s.ProjectId = "pellum";
    s.AppleStoreId = "123456";
    s.GADApplicationIdentifier = KorvelPlatformSpecificString("ios-gad", "android-gad");
    s.environmentInfo = SerializableEnvironmentInfo("dev", "pellum", "secret");
    s.GameAnalyticsKeys = framework::GameAnalyticsKeys{KorvelPlatformSpecificString("gi", "ga"),
                                                       KorvelPlatformSpecificString("si", "sa")};
    s.FacebookAppId = "fb";
    s.FacebookClientToken = "token";
    return s;
}
} // namespace

TEST(SettingsValidation, CompleteSettingsAreValid) {
    const auto s = Complete();
    EXPECT_TRUE(SettingsValidator::Validate(&s).IsValid());
    core::LogCapture capture;
    EXPECT_TRUE(s.Validate());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Info, "KorvelFrameworkSettings is valid for use."));
}

TEST(SettingsValidation, AMissingFieldReportsItsMessageAndTheNullObject) {
    auto s = Complete();
    s.FacebookAppId.reset();
    const auto result = SettingsValidator::Validate(&s);
    EXPECT_EQ(result.ErrorsFor("KorvelFrameworkSettings"),
              (std::vector<std::string>{"The field 'FacebookAppId' is required and cannot be null."}));
    // An optional without a value is reported twice: once as a required field and once as a null
    // object. Fields that are set but empty give only the first kind, as the next test shows.
    EXPECT_EQ(result.ErrorsFor("Object Validation"), (std::vector<std::string>{"Object is null."}));

    core::LogCapture capture;
    EXPECT_FALSE(s.Validate());
    // All groups go into one log entry, with two dashes before a type or group name and four
    // before each message.
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error,
                                 "KorvelFrameworkSettings is invalid! Please check\n"
                                 "--KorvelFrameworkSettings\n"
                                 "----The field 'FacebookAppId' is required and cannot be null.\n"
                                 "--Object Validation\n"
                                 "----Object is null.\n"));
}

TEST(SettingsValidation, EachCheckReportsUnderTheTypeThatHoldsTheField) {
    auto s = Complete();
    s.ProjectId = "";
    s.GADApplicationIdentifier = KorvelPlatformSpecificString("ios-only", ""); // empty for this platform
    // One empty part makes the environment incomplete. The error names environmentInfo as a whole
    // and is filed under the settings type, unlike the empty SecretKey below, which is filed under
    // its own type.
    s.environmentInfo->ClientSecret.clear();
    s.GameAnalyticsKeys->SecretKey = KorvelPlatformSpecificString("si", "");
    const auto result = SettingsValidator::Validate(&s);
    // Whole lists are compared, so the order of the messages counts and an extra one fails the
    // test.
    EXPECT_EQ(result.ErrorsFor("KorvelFrameworkSettings"),
              (std::vector<std::string>{
                  "The field 'ProjectId' is required and cannot be empty or null.",
                  "The field 'GADApplicationIdentifier' is required and cannot be empty or null.",
                  "The environment settings for 'environmentInfo' are incomplete or null."}));
    EXPECT_EQ(result.ErrorsFor("GameAnalyticsKeys"),
              (std::vector<std::string>{"The field 'SecretKey' is required and cannot be empty or null."}));
    EXPECT_TRUE(result.ErrorsFor("Object Validation").empty());
}

TEST(SettingsValidation, IOSOnlyFieldsAreSkippedBySettingsValidationButNotByTheGeneralWalk) {
    auto s = Complete();
    s.AppleStoreId.reset();
    EXPECT_TRUE(SettingsValidator::Validate(&s).IsValid());
    // The same record that just passed fails here, because this walk does not leave out the
    // iOS-only field.
    const auto general = KorvelValidate(&s);
    EXPECT_EQ(
        general.ErrorsFor("KorvelFrameworkSettings"),
        (std::vector<std::string>{"The field 'AppleStoreId' is required and cannot be empty or null."}));
    EXPECT_EQ(general.ErrorsFor("Object Validation"), (std::vector<std::string>{"Object is null."}));

    // A null pointer gives a result with an error instead of being dereferenced.
    const KorvelFrameworkSettings* none = nullptr;
    EXPECT_EQ(SettingsValidator::Validate(none).ErrorsFor("Object Validation"),
              (std::vector<std::string>{"Object is null."}));
}

TEST(SettingsValidation, RequiredIntChecksOnlyTheBoundsThatAreSet) {
    KorvelRequiredIntAttribute bounded;
    bounded.SetMin(1);
    bounded.SetMax(10);
    struct Case {
        // Held by reference, so the attributes have to outlive the table of cases.
        const KorvelRequiredIntAttribute& attribute;
        std::int32_t value;
        bool valid;
    };
    KorvelRequiredIntAttribute unbounded;
    KorvelRequiredIntAttribute zeroOk;
    zeroOk.SetCanBeZero(true);
    KorvelRequiredIntAttribute negativeMax;
    negativeMax.SetMax(-1);
    // Bounds are inclusive: with 1 to 10, both 1 and 10 pass while 0 and 11 fail. Zero is refused
    // unless allowed, even without bounds, yet -50 passes there because no minimum is set. With
    // only a maximum of -1, -3 passes.
    const Case cases[] = {{bounded, 11, false},   {bounded, 0, false}, {bounded, 5, true},
                          {bounded, 1, true},     {bounded, 10, true}, {unbounded, 0, false},
                          {unbounded, -50, true}, {zeroOk, 0, true},   {negativeMax, 0, false},
                          {negativeMax, -3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.attribute.IsValid(ValidationValue::Of(c.value)), c.valid) << c.value;
    // Text is not converted, so "5" fails although the number 5 passes; a value that holds nothing
    // fails as well.
    EXPECT_FALSE(bounded.IsValid(ValidationValue::Of(std::string("5"))));
    EXPECT_FALSE(bounded.IsValid(ValidationValue()));
    EXPECT_EQ(bounded.FormatErrorMessage("Count"), "The Count does not fit given conditions");
}
