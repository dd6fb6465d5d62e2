/*
 * Turns consent statuses and error codes into text, with a fallback for numbers outside the enums.
 */
#include "privacy/tcf/TcfTypes.h"

namespace Sondel::TcfConsent {

// The return after the switch serves values cast from other numbers, so a status of 9 also reads
// "Unknown".
const char* ToString(Status status) {
    switch (status) {
    case Status::Unknown: return "Unknown";
    case Status::NotRequired: return "NotRequired";
    case Status::Required: return "Required";
    case Status::Obtained: return "Obtained";
    }
    return "Unknown";
}

std::string ToString(ErrorCode code) {
    switch (code) {
    case ErrorCode::None: return "None";
    case ErrorCode::AlreadyDisposed: return "AlreadyDisposed";
    case ErrorCode::NotInitialized: return "NotInitialized";
    case ErrorCode::DialogNotAvailable: return "DialogNotAvailable";
    case ErrorCode::DialogNotRequired: return "DialogNotRequired";
    case ErrorCode::DialogAlreadyShowing: return "DialogAlreadyShowing";
    case ErrorCode::Native: return "Native";
    }
    // A cast code such as 42 comes out as "42", so the number is not lost.
    return std::to_string(static_cast<long long>(code));
}

} // namespace Sondel::TcfConsent
