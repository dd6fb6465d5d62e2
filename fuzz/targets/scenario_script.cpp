// Scenario scripts: any text parses into commands and errors, never into undefined behaviour.
#include "engine/scenario/Scenario.h"
#include "FuzzInput.h"

PELLUM_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = engine::scenario::ParseScenario(std::string(fuzz::Text(data, size)));
    (void)parsed;
    return 0;
}
