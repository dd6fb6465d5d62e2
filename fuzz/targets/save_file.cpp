// The save file: any text is read or refused, and what is read is written back and read again whole.
#include "foundation/save/SaveFileFormat.h"
#include "FuzzInput.h"

PELLUM_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace Format = foundation::SaveFileFormat;
    Format::ReadResult first;
    try {
        first = Format::Read(fuzz::Text(data, size));
    } catch (const foundation::SaveFormatError&) {
        return 0;
    }
    const std::string written = Format::Write(first.data);
    const auto again = Format::Read(written);
    fuzz::Require(again.data.Count() == first.data.Count(), "a read store writes back with as many keys");
    for (std::size_t i = 0; i < first.data.Count(); ++i)
        fuzz::Require(again.data.Entries()[i].key == first.data.Entries()[i].key, "keys survive a write");
    fuzz::Require(Format::Write(again.data) == written, "a written store reads back to the same text");
    return 0;
}
