// JSON text: the game's reader (a quick reader with nlohmann's behind it) gives nlohmann's document
// or nlohmann's error for every input.
#include "core/json/Json.h"
#include "FuzzInput.h"

PELLUM_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    const auto ours = core::ParseJson(text);
    try {
        const core::Json theirs = core::Json::parse(text);
        fuzz::Require(ours.value.has_value(), "a document nlohmann reads is read");
        fuzz::Require(core::WriteJson(*ours.value) == core::WriteJson(theirs), "the same document as nlohmann's");
    } catch (const core::Json::exception& e) {
        fuzz::Require(!ours.value, "a text nlohmann refuses is refused");
        fuzz::Require(ours.error == e.what(), "nlohmann's error message");
    }
    return 0;
}
