#pragma once
// The base of every result of the SDK's task operations.
#include <exception>
#include <string>

namespace Sondel {

class OperationResult {
public:
    virtual ~OperationResult() = default;

    std::exception_ptr Exception;
    std::string DebugMessage;

    virtual bool IsSuccessful() const { return Exception == nullptr; }
    explicit operator bool() const { return IsSuccessful(); }
};

} // namespace Sondel
