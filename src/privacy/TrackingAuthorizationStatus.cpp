/*
 * Gives each tracking status its name as constant text, which the caller must not free.
 */
#include "privacy/TrackingAuthorizationStatus.h"

namespace framework::privacy {

const char* ToString(TrackingAuthorizationStatus status) {
    switch (status) {
    case TrackingAuthorizationStatus::NotDetermined:
        return "NotDetermined";
    case TrackingAuthorizationStatus::Restricted:
        return "Restricted";
    case TrackingAuthorizationStatus::Denied:
        return "Denied";
    case TrackingAuthorizationStatus::Authorized:
        return "Authorized";
    }
    // Reached only by a number without a named value, for instance 4 cast to the enum; it reads as
    // NotDetermined.
    return "NotDetermined";
}

} // namespace framework::privacy
