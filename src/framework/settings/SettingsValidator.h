#pragma once
// The required-field walk over the framework settings (iOS-only fields skipped).
#include "framework/settings/KorvelFrameworkSettings.h"
#include "framework/settings/KorvelValidation.h"

namespace framework {

// The members that carry checks, in declaration order.
ValidationObject DescribeForValidation(const KorvelFrameworkSettings& settings);
ValidationObject DescribeForValidation(const framework::GameAnalyticsKeys& keys);

class SettingsValidator {
public:
    static ValidationResult Validate(const KorvelFrameworkSettings* settings);
};

// The report of Validate(): "<name> is valid for use." or "<name> is invalid! Please check\n" followed by
// a "--<key>" line per key and a "----<message>" line per message.
std::string FormatValidationReport(const std::string& assetName, const ValidationResult& result);

} // namespace framework
