#pragma once
#include <optional>
#include <string>

#include "privacy/sdk/ConsentRecords.h"

namespace framework::privacy {

class ConsentExtensions {
public:
    // The URL of the consent's first section with that identifier; empty when there is none.
    static std::string GetSectionUrl(const std::optional<Sondel::ConsentRecords::Consent>& consent,
                                     const std::string& sectionId);
};

} // namespace framework::privacy
