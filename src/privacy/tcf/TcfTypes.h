#pragma once
// The records of the TCF consent module: the consent status of the native library, the module's error
// codes, the outcome of its operations and its event handlers.
#include <functional>
#include <string>

#include "framework/sondel/OperationResult.h"

namespace Sondel::TcfConsent {

class IConsent;

enum class Status { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

enum class ErrorCode {
    None = 0,
    AlreadyDisposed = 1,
    NotInitialized = 2,
    DialogNotAvailable = 3,
    DialogNotRequired = 4,
    DialogAlreadyShowing = 5,
    Native = 2147483647, // the native library's own failures
};

class Result : public ::Sondel::OperationResult {
public:
    Result() = default;
    Result(TcfConsent::ErrorCode code, std::string debugMessage) : ErrorCode(code) {
        DebugMessage = std::move(debugMessage);
    }
    static Result Success() { return Result(); }

    TcfConsent::ErrorCode ErrorCode = TcfConsent::ErrorCode::None;
    bool IsSuccessful() const override {
        return ::Sondel::OperationResult::IsSuccessful() && ErrorCode == TcfConsent::ErrorCode::None;
    }
};

using ConsentStatusEventHandler = std::function<void(IConsent* sender, Status status)>;
using ConsentDialogEventHandler = std::function<void(IConsent* sender, bool isOptionsDialog)>;

const char* ToString(Status status);
// The code's name; a number outside the named ones is written as the number.
std::string ToString(ErrorCode code);

} // namespace Sondel::TcfConsent
