/*
 * Scans the sections in order, so the first of any duplicates wins; an absent consent and an
 * unknown section both give an empty string.
 */
#include "privacy/ConsentExtensions.h"

namespace framework::privacy {

std::string ConsentExtensions::GetSectionUrl(const std::optional<Sondel::ConsentRecords::Consent>& consent,
                                             const std::string& sectionId) {
    if (!consent) return {};
    for (const auto& section : consent->Sections)
        if (section.Id == sectionId) return section.Url;
    return {};
}

} // namespace framework::privacy
