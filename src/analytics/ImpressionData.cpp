/*
 * Decides an impression's format by searching its trimmed, lower-cased ad type for a fragment; the
 * three tests are independent of each other.
 */
#include "analytics/ImpressionData.h"

#include <cctype>

namespace framework::analytics {
namespace {
std::string Normalized(const std::string& text) {
    std::string out;
    // std::tolower needs a non-negative value, hence the unsigned char.
    for (unsigned char c : text)
        out.push_back(static_cast<char>(std::tolower(c)));
    const auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = out.find_last_not_of(" \t\r\n");
    return out.substr(first, last - first + 1);
}
bool Has(const std::string& text, const char* part) {
    return Normalized(text).find(part) != std::string::npos;
}
} // namespace

bool ImpressionData::IsBanner() const {
    return Has(ADType, "banner") || Has(ADType, "leader");
}
bool ImpressionData::IsInterstitial() const {
    // "Rewarded Interstitial" passes both this test and IsRewarded, so the order of a caller's
    // tests matters.
    return Has(ADType, "inter");
}
bool ImpressionData::IsRewarded() const {
    return Has(ADType, "rewarded");
}

} // namespace framework::analytics
