#pragma once
// Whether the player lets apps track them for advertising; the numbers are the parent SDK's.

namespace framework::privacy {

enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

const char* ToString(TrackingAuthorizationStatus status);

} // namespace framework::privacy
