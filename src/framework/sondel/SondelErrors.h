/*
 * Forms two families over the standard exceptions: argument errors under std::invalid_argument and
 * state errors under std::logic_error. A handler for std::logic_error catches both, so handlers
 * for narrower types must come before it.
 */
#pragma once
// The argument and state errors the SDK throws at its callers.
#include <stdexcept>
#include <string>

namespace Sondel {

class ArgumentException : public std::invalid_argument {
public:
    // The base is initialized before the member, so the name is copied into the message before it
    // is moved away. A missing onSuccess reads "Value cannot be null. (Parameter 'onSuccess')".
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message + " (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    // Takes the name first, the reverse of the base constructor; both are strings, so swapped
    // arguments still compile.
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : ArgumentException(message.empty() ? "Specified argument was out of the range of valid values." : message,
                            std::move(paramName)) {}
};

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(const std::string& objectName)
        : InvalidOperationException("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName_(objectName) {}
    const std::string& ObjectName() const { return objectName_; }

private:
    std::string objectName_;
};

} // namespace Sondel
