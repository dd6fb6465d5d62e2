#pragma once
// The store's content: for each section type, the tile template to copy for each product template key
// and the fixed tiles that are no billing product. Products come into a section by their "type"
// property, from billing's catalog, ordered by reference price.
#include <memory>
#include <string>
#include <vector>

#include "store/model/ShowCaseData.h"

namespace framework::billing {
class IBillingProvider;
}

namespace store {

struct ShowCaseTemplateDetails {
    // The product's "template" property this entry serves ("default" for every other).
    std::string templateKey;
    // The registered template of the tile ("Store/GemShowCase").
    std::string model;
};

struct StoreSectionDetails {
    static constexpr const char* SectionTypeKey = "type";
    static constexpr const char* DefaultTemplateKey = "default";

    std::string sectionType;
    std::vector<ShowCaseTemplateDetails> templateDetailsList;
    std::vector<std::shared_ptr<BaseShowCaseData>> showCaseDataList;

    // The section's products by reference price (ascending for priceDirection 0, else descending; equal
    // prices keep catalog order), each as a new record, then the fixed tiles.
    std::vector<std::shared_ptr<BaseShowCaseData>>
    GetShowCaseDataList(int priceDirection, framework::billing::IBillingProvider& billing) const;
    // The entry for the template key, else the "default" one; null when neither exists.
    const ShowCaseTemplateDetails* ModelFor(const std::string& templateKey) const;
};

struct StoreData {
    std::vector<StoreSectionDetails> storeSectionDetailsList;

    // The first section of the type (exact); null when none.
    const StoreSectionDetails* GetSectionByType(const std::string& sectionType) const;
};

} // namespace store
