#pragma once
// Errors of the framework's web-socket client.
#include <exception>
#include <stdexcept>
#include <string>

namespace framework {

class WebSocketException : public std::runtime_error {
public:
    WebSocketException() : std::runtime_error("WebSocketException") {}
    explicit WebSocketException(const std::string& message) : std::runtime_error(message) {}
    // The inner error is kept for whoever handles this one.
    WebSocketException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}

    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

class WebSocketInvalidArgumentException : public WebSocketException {
public:
    using WebSocketException::WebSocketException;
};

class WebSocketInvalidStateException : public WebSocketException {
public:
    using WebSocketException::WebSocketException;
};

} // namespace framework
