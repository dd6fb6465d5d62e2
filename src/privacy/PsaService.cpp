/*
 * Passes the question on to the SDK at each call and keeps no answer here.
 */
#include "privacy/PsaService.h"

#include "privacy/sdk/Consents.h"

namespace framework::privacy {

bool PsaService::IsPaymentServicesActApplicable() {
    return Sondel::Consents::IsPaymentServicesActApplicable();
}

} // namespace framework::privacy
