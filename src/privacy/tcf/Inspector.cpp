/*
 * Passes each call to the native TCF library and, where the library answers with JSON text, parses
 * it so that callers receive usable values even when the text is malformed.
 */
#include "privacy/tcf/Inspector.h"

#include "services/tcf/TcfNativeLibrary.h"

namespace Sondel::TcfConsent {
namespace {
using Library = services::tcf::TcfNativeLibrary;

// Text that doesn't parse, or parses to something other than an object, becomes an empty object,
// so callers can look up keys without checking the type first.
core::Json Object(const std::string& text) {
    auto parsed = core::ParseJson(text);
    return parsed && parsed.value->is_object() ? *parsed.value : core::Json::object();
}
} // namespace

void Inspector::ImportBackup(const std::string& json) {
    Library::ImportBackup(json);
}
std::string Inspector::ExportBackup() {
    return Library::ExportBackup();
}
void Inspector::ClearData() {
    Library::ClearData();
}
core::Json Inspector::GetVersionData() {
    return Object(Library::GetVersionData());
}
bool Inspector::GdprApplies() {
    return Library::GdprApplies();
}
std::string Inspector::GetTcfString() {
    return Library::GetTcfString();
}
core::Json Inspector::GetPurposesData() {
    return Object(Library::GetPurposesData());
}
core::Json Inspector::GetPublisherData() {
    return Object(Library::GetPublisherData());
}
core::Json Inspector::GetVendorsData() {
    return Object(Library::GetVendorsData());
}
std::vector<long long> Inspector::GetAdditionalConsentsData() {
    std::vector<long long> ids;
    auto parsed = core::ParseJson(Library::GetAdditionalConsentsData());
    // Anything but a JSON array gives an empty list, not an error.
    if (!parsed || !parsed.value->is_array()) return ids;
    // Elements that are not integers are skipped and the order is kept: [3, "x", 7.5, 12] gives 3
    // and 12.
    for (const auto& id : *parsed.value)
        if (id.is_number_integer()) ids.push_back(id.get<long long>());
    return ids;
}
std::string Inspector::GetAdditionalConsentsString() {
    return Library::GetAdditionalConsentsString();
}
std::string Inspector::GetRecordUid() {
    return Library::GetRecordUid();
}

} // namespace Sondel::TcfConsent
