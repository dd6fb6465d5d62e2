#pragma once
// An error that carries one of the parent SDK's error codes.
//
// Built from the code alone, the message is the code's member name. Name lookup goes through a
// `ToString(code)` found next to the enumeration (argument-dependent lookup) that returns the member's
// name, or nullptr / an empty text for a value without a member; the number is used then, and also when
// the enumeration has no such function.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace framework {

namespace sondel_exception_detail {

template <typename T>
concept HasToString = requires(T value) {
    {ToString(value)};
};

template <typename T> std::string CodeName(T code) {
    if constexpr (HasToString<T>) {
        const auto name = ToString(code);
        if constexpr (std::is_pointer_v<std::decay_t<decltype(name)>>) {
            if (name != nullptr && *name != '\0') return std::string(name);
        } else {
            const std::string_view view(name);
            if (!view.empty()) return std::string(view);
        }
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(code)));
}

} // namespace sondel_exception_detail

template <typename T>
requires std::is_enum_v<T>
class SondelException : public std::runtime_error {
public:
    explicit SondelException(T errorCode)
        : std::runtime_error(sondel_exception_detail::CodeName(errorCode)), errorCode_(errorCode) {}
    SondelException(T errorCode, const std::string& message)
        : std::runtime_error(message), errorCode_(errorCode) {}

    T ErrorCode() const { return errorCode_; }
    std::string Message() const { return what(); }

private:
    T errorCode_;
};

} // namespace framework
