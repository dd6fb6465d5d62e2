/*
 * Lists which members of the framework settings are checked and how, and turns a result into
 * report text. The DescribeForValidation overloads pair member names with attributes and values.
 * ValidationValue::Of picks them by argument type while wrapping a value, so describing the
 * settings also describes a GameAnalyticsKeys that is set. SettingsValidator::Validate then starts
 * the walk on that tree.
 */
#include "framework/settings/SettingsValidator.h"

#include <memory>

namespace framework {
namespace {
// Gives one shared instance per attribute type, made on first use. It is const and
// default-constructed, so bounds of a KorvelRequiredIntAttribute couldn't be set through it.
template <typename A> std::shared_ptr<const KorvelValidationAttribute> Check() {
    static const auto attribute = std::make_shared<const A>();
    return attribute;
}
} // namespace

ValidationObject DescribeForValidation(const KorvelFrameworkSettings& s) {
    const auto requiredString = Check<KorvelRequiredStringAttribute>();
    const auto required = Check<KorvelRequiredAttribute>();
    ValidationObject object{"KorvelFrameworkSettings", {}};
    object.members.push_back({"ProjectId", {requiredString}, false, ValidationValue::Of(s.ProjectId)});
    // The true marks the member iOS-only: SettingsValidator::Validate skips it, KorvelValidate
    // checks it.
    object.members.push_back({"AppleStoreId", {requiredString}, true, ValidationValue::Of(s.AppleStoreId)});
    object.members.push_back({"GADApplicationIdentifier",
                              {requiredString},
                              false,
                              ValidationValue::Of(s.GADApplicationIdentifier)});
    object.members.push_back({"environmentInfo",
                              {Check<KorvelRequiredEnvironmentAttribute>()},
                              false,
                              ValidationValue::Of(s.environmentInfo)});
    // The attribute only asks for presence; GameKey and SecretKey are checked when the walk enters
    // the value.
    object.members.push_back(
        {"GameAnalyticsKeys", {required}, false, ValidationValue::Of(s.GameAnalyticsKeys)});
    object.members.push_back({"FacebookAppId", {required}, false, ValidationValue::Of(s.FacebookAppId)});
    object.members.push_back(
        {"FacebookClientToken", {required}, false, ValidationValue::Of(s.FacebookClientToken)});
    return object;
}

ValidationObject DescribeForValidation(const framework::GameAnalyticsKeys& keys) {
    const auto requiredString = Check<KorvelRequiredStringAttribute>();
    ValidationObject object{"GameAnalyticsKeys", {}};
    object.members.push_back({"GameKey", {requiredString}, false, ValidationValue::Of(keys.GameKey)});
    object.members.push_back({"SecretKey", {requiredString}, false, ValidationValue::Of(keys.SecretKey)});
    return object;
}

ValidationResult SettingsValidator::Validate(const KorvelFrameworkSettings* settings) {
    return ValidateValue(ValidationValue::Of(settings), true);
}

// An invalid result reads as a title line, then for instance "--KorvelFrameworkSettings" and below
// it "----The field 'ProjectId' is required and cannot be empty or null.", each ended by a
// newline. The text for a valid result has no newline, so the caller adds one.
std::string FormatValidationReport(const std::string& assetName, const ValidationResult& result) {
    if (result.IsValid()) return assetName + " is valid for use.";
    std::string text = assetName + " is invalid! Please check\n";
    for (const auto& [key, messages] : result.Errors()) {
        text += "--" + key + "\n";
        for (const auto& message : messages)
            text += "----" + message + "\n";
    }
    return text;
}

} // namespace framework
