#pragma once
// Required-field checks for settings records. A record lists the members that carry checks through a
// `DescribeForValidation(const T&)` found next to it; the walk checks each member with its attributes and
// then walks into the member's value, so nested records report their own fields.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

struct ValidationObject;

// What a check sees of a member's value: nothing (not set), or a copy of the value, with the members of
// the value when its type describes them.
class ValidationValue {
public:
    ValidationValue() = default;

    template <typename T> static ValidationValue Of(const T& value);
    template <typename T> static ValidationValue Of(const std::optional<T>& value) {
        return value ? Of(*value) : ValidationValue();
    }
    template <typename T> static ValidationValue Of(const T* value) {
        return value ? Of(*value) : ValidationValue();
    }

    bool HasValue() const { return value_.has_value(); }
    template <typename T> const T* As() const { return std::any_cast<T>(&value_); }
    // The members to walk into; null for values without described members (texts, numbers).
    const ValidationObject* Object() const { return object_.get(); }

private:
    std::any value_;
    std::shared_ptr<const ValidationObject> object_;
};

class KorvelValidationAttribute {
public:
    virtual ~KorvelValidationAttribute() = default;
    virtual bool IsValid(const ValidationValue& value) const = 0;
    virtual std::string FormatErrorMessage(std::string_view name) const = 0;
};

// The value exists.
class KorvelRequiredAttribute final : public KorvelValidationAttribute {
public:
    bool IsValid(const ValidationValue& value) const override;
    std::string FormatErrorMessage(std::string_view name) const override;
};

// A non-empty text, or a per-platform text whose current platform's value is non-empty.
class KorvelRequiredStringAttribute final : public KorvelValidationAttribute {
public:
    bool IsValid(const ValidationValue& value) const override;
    std::string FormatErrorMessage(std::string_view name) const override;
};

// An environment record with its name, application id and client secret all filled in.
class KorvelRequiredEnvironmentAttribute final : public KorvelValidationAttribute {
public:
    bool IsValid(const ValidationValue& value) const override;
    std::string FormatErrorMessage(std::string_view name) const override;
};

// A 32-bit integer within every bound that is set, and not 0 unless allowed.
class KorvelRequiredIntAttribute final : public KorvelValidationAttribute {
public:
    void SetMin(std::int32_t min) { min_ = min; }
    void SetMax(std::int32_t max) { max_ = max; }
    void SetCanBeZero(bool canBeZero) { canBeZero_ = canBeZero; }
    std::optional<std::int32_t> Min() const { return min_; }
    std::optional<std::int32_t> Max() const { return max_; }
    bool CanBeZero() const { return canBeZero_; }

    bool IsValid(const ValidationValue& value) const override;
    std::string FormatErrorMessage(std::string_view name) const override;

private:
    std::optional<std::int32_t> min_;
    std::optional<std::int32_t> max_;
    bool canBeZero_ = false;
};

struct ValidationMember {
    std::string name;
    std::vector<std::shared_ptr<const KorvelValidationAttribute>> attributes;
    bool iOSOnly = false; // marked KorveliOS: the settings validation skips it
    ValidationValue value;
};

struct ValidationObject {
    std::string typeName;
    std::vector<ValidationMember> members; // only the members that carry checks, in declaration order
};

// Messages by key (a type name, or "Object Validation"), keys in the order they first appeared.
class ValidationResult {
public:
    bool IsValid() const { return errors_.empty(); }
    void AddError(std::string_view name, std::string message);
    void Merge(const ValidationResult& other);
    const std::vector<std::pair<std::string, std::vector<std::string>>>& Errors() const { return errors_; }
    // The messages under `name`; empty when there are none.
    std::vector<std::string> ErrorsFor(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> errors_;
};

// The walk. `skipIOSOnly` leaves out members marked KorveliOS.
ValidationResult ValidateValue(const ValidationValue& value, bool skipIOSOnly);

// The walk for any object, iOS-only members included.
template <typename T> ValidationResult KorvelValidate(const T* object) {
    return ValidateValue(ValidationValue::Of(object), false);
}

template <typename T> ValidationValue ValidationValue::Of(const T& value) {
    ValidationValue v;
    v.value_ = value;
    if constexpr (requires { DescribeForValidation(value); })
        v.object_ = std::make_shared<const ValidationObject>(DescribeForValidation(value));
    return v;
}

} // namespace framework
