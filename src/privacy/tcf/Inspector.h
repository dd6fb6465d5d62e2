#pragma once
// The native TCF library's TC data and its backup, as the bridge reads and writes them.
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace Sondel::TcfConsent {

class Inspector {
public:
    static constexpr const char* InteropClass = "com.halvo.sondel.tcfconsent.Inspector";

    static void ImportBackup(const std::string& json);
    static std::string ExportBackup();
    static void ClearData();
    static core::Json GetVersionData();
    static bool GdprApplies();
    // Empty when there is none.
    static std::string GetTcfString();
    static core::Json GetPurposesData();
    static core::Json GetPublisherData();
    static core::Json GetVendorsData();
    static std::vector<long long> GetAdditionalConsentsData();
    static std::string GetAdditionalConsentsString();
    static std::string GetRecordUid();
};

} // namespace Sondel::TcfConsent
