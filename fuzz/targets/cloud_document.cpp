// Cloud documents: each value of a profile document read as the profile reads it, and a document
// with a write applied on top (field values included) as the local cloud applies it.
#include "cloud/profile/DocumentValues.h"
#include "services/firebase/FieldValue.h"
#include "FuzzInput.h"

PELLUM_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = core::ParseJson(fuzz::Text(data, size));
    if (!parsed || !parsed.value->is_object()) return 0;
    const core::Json& document = *parsed.value;
    for (auto it = document.begin(); it != document.end(); ++it) {
        const core::Json& value = it.value();
        try { (void)cloud::DocumentText(value); } catch (const std::exception&) {}
        try { (void)cloud::DocumentInt(value); } catch (const std::exception&) {}
        try { (void)cloud::DocumentInt64(value); } catch (const std::exception&) {}
        try { (void)cloud::DocumentBool(value); } catch (const std::exception&) {}
        try { (void)cloud::DocumentNumber(value); } catch (const std::exception&) {}
        try { (void)cloud::ParseDict<std::int32_t>(value); } catch (const std::exception&) {}
        try { (void)cloud::ParseDict<bool>(value); } catch (const std::exception&) {}
        try { (void)cloud::ParseCounts(value); } catch (const std::exception&) {}
    }
    // The document's first half as it stands, its second half as a write on top.
    core::Json current = core::Json::object();
    core::Json write = core::Json::object();
    std::size_t i = 0;
    for (auto it = document.begin(); it != document.end(); ++it, ++i)
        (i % 2 == 0 ? current : write)[it.key()] = it.value();
    using services::firebase::WriteKind;
    for (auto kind : {WriteKind::Set, WriteKind::Merge, WriteKind::Update}) {
        try {
            (void)core::WriteJson(services::firebase::ApplyWrite(current, write, kind, 1700000000000, true));
        } catch (const std::exception&) {
        }
    }
    return 0;
}
