// The remote configuration's records and the level sets: any JSON is read member by member into the
// records (or refused) without undefined behaviour, and what is read writes out again.
#include "cloud/content/LevelSetDocument.h"
#include "foundation/config/StandardSetupConfigData.h"
#include "framework/config/KorvelFrameworkConfigData.h"
#include "FuzzInput.h"

PELLUM_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = core::ParseJson(fuzz::Text(data, size));
    if (!parsed) return 0;
    const core::Json& json = *parsed.value;
    try {
        foundation::StandardSetupConfigData setup;
        ReadJson(core::JsonReader(json, "StandardSetupConfigData"), setup);
        (void)core::WriteJson(ToJson(setup));
        framework::KorvelFrameworkConfigData framework;
        ReadJson(core::JsonReader(json, "KorvelFrameworkConfigData"), framework);
        (void)core::WriteJson(ToJson(framework));
    } catch (const std::exception&) {
    }
    try {
        const auto levels = cloud::LevelSetDocument::ReadDocument(json);
        (void)core::WriteJson(cloud::LevelSetDocument::ToCacheJson(levels));
    } catch (const std::exception&) {
    }
    try {
        (void)cloud::LevelSetDocument::FromCacheJson(json);
    } catch (const std::exception&) {
    }
    return 0;
}
