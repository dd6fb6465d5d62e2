/*
 * Implements the required-field checks and the recursive walk that applies them. ValidateValue
 * runs a described member's attributes on its value, then calls itself on that value and merges
 * the nested result into its own. Failures are gathered in a ValidationResult, grouped under the
 * type name of the object that holds the failing member. Checking changes nothing in an attribute,
 * so one instance can serve several members.
 */
#include "framework/settings/KorvelValidation.h"

#include <algorithm>

#include "framework/settings/KorvelPlatformSpecific.h"
#include "framework/settings/SerializableEnvironmentInfo.h"

namespace framework {

bool KorvelRequiredAttribute::IsValid(const ValidationValue& value) const {
    return value.HasValue();
}
std::string KorvelRequiredAttribute::FormatErrorMessage(std::string_view name) const {
    return "The field '" + std::string(name) + "' is required and cannot be null.";
}

bool KorvelRequiredStringAttribute::IsValid(const ValidationValue& value) const {
    // As matches the stored type exactly, so a value held as some other type, or no value at all,
    // ends in the final false.
    if (const auto* text = value.As<std::string>()) return !text->empty();
    if (const auto* perPlatform = value.As<KorvelPlatformSpecificString>())
        return !perPlatform->Value().empty();
    return false;
}
std::string KorvelRequiredStringAttribute::FormatErrorMessage(std::string_view name) const {
    return "The field '" + std::string(name) + "' is required and cannot be empty or null.";
}

bool KorvelRequiredEnvironmentAttribute::IsValid(const ValidationValue& value) const {
    const auto* info = value.As<SerializableEnvironmentInfo>();
    return info && !info->Environment.empty() && !info->AppId.empty() && !info->ClientSecret.empty();
}
std::string KorvelRequiredEnvironmentAttribute::FormatErrorMessage(std::string_view name) const {
    return "The environment settings for '" + std::string(name) + "' are incomplete or null.";
}

bool KorvelRequiredIntAttribute::IsValid(const ValidationValue& value) const {
    const auto* number = value.As<std::int32_t>();
    if (!number) return false;
    if (min_ && *number < *min_) return false;
    if (max_ && *number > *max_) return false;
    // Zero is refused even inside the bounds unless allowed: with min -3 and max 3, 0 fails while
    // canBeZero_ is false. The bounds themselves pass.
    return canBeZero_ || *number != 0;
}
std::string KorvelRequiredIntAttribute::FormatErrorMessage(std::string_view name) const {
    return "The " + std::string(name) + " does not fit given conditions";
}

void ValidationResult::AddError(std::string_view name, std::string message) {
    auto it =
        std::find_if(errors_.begin(), errors_.end(), [&](const auto& entry) { return entry.first == name; });
    if (it == errors_.end()) {
        errors_.emplace_back(std::string(name), std::vector<std::string>{});
        // The append may have moved the storage, so the iterator is taken again before use.
        it = errors_.end() - 1;
    }
    it->second.push_back(std::move(message));
}

void ValidationResult::Merge(const ValidationResult& other) {
    for (const auto& [name, messages] : other.errors_)
        for (const auto& message : messages)
            AddError(name, message);
}

std::vector<std::string> ValidationResult::ErrorsFor(std::string_view name) const {
    for (const auto& [key, messages] : errors_)
        if (key == name) return messages;
    return {};
}

ValidationResult ValidateValue(const ValidationValue& value, bool skipIOSOnly) {
    ValidationResult result;
    // This also runs for members, so one that isn't set yields its attribute's message and, from
    // the nested call, "Object is null." under "Object Validation".
    if (!value.HasValue()) {
        result.AddError("Object Validation", "Object is null.");
        return result;
    }
    const ValidationObject* object = value.Object();
    if (object == nullptr) return result;
    for (const auto& member : object->members) {
        // Skipping comes before the checks, so neither the member nor anything nested in it is
        // reported.
        if (skipIOSOnly && member.iOSOnly) continue;
        for (const auto& attribute : member.attributes)
            if (!attribute->IsValid(member.value))
                result.AddError(object->typeName, attribute->FormatErrorMessage(member.name));
        result.Merge(ValidateValue(member.value, skipIOSOnly));
    }
    return result;
}

} // namespace framework
