/*
 * Builds a section's tile list from billing's catalog plus its fixed tiles, and finds sections and
 * tile templates by linear search, returning pointers into the vectors that stay valid only while
 * those vectors are unchanged.
 */
#include "store/model/StoreData.h"

#include <algorithm>

#include "billing/IBillingProvider.h"

namespace store {

std::vector<std::shared_ptr<BaseShowCaseData>>
StoreSectionDetails::GetShowCaseDataList(int priceDirection, framework::billing::IBillingProvider& billing) const {
    auto products = billing.GetProductsByProperty(SectionTypeKey, sectionType);
    // Nulls go first because the sort's comparison dereferences both products.
    std::erase(products, nullptr);
    std::stable_sort(products.begin(), products.end(), [priceDirection](const auto& a, const auto& b) {
        return priceDirection == 0 ? a->GetReferencePrice() < b->GetReferencePrice()
                                   : a->GetReferencePrice() > b->GetReferencePrice();
    });
    std::vector<std::shared_ptr<BaseShowCaseData>> out;
    for (const auto& product : products)
        if (product) out.push_back(std::make_shared<IAPShowCaseData>(product));
    // Billing records in the fixed list are skipped, since products enter through the catalog
    // query above.
    for (const auto& fixed : showCaseDataList)
        if (fixed && !std::dynamic_pointer_cast<IAPShowCaseData>(fixed)) out.push_back(fixed);
    return out;
}

// Two passes let an exact match win even when the "default" entry is listed before it.
const ShowCaseTemplateDetails* StoreSectionDetails::ModelFor(const std::string& templateKey) const {
    for (const auto& details : templateDetailsList)
        if (details.templateKey == templateKey) return &details;
    for (const auto& details : templateDetailsList)
        if (details.templateKey == DefaultTemplateKey) return &details;
    return nullptr;
}

const StoreSectionDetails* StoreData::GetSectionByType(const std::string& sectionType) const {
    for (const auto& section : storeSectionDetailsList)
        if (section.sectionType == sectionType) return &section;
    return nullptr;
}

} // namespace store
