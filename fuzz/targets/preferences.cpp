// The preferences file: any content loads (or is moved aside) and the store saves and reloads the
// same keys.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/prefs/PreferenceStore.h"
#include "FuzzInput.h"

PELLUM_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process and reused for every input; the process id in the name keeps fuzzers
    // running side by side out of each other's folder.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("pellum-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    // Files left by the previous input go first, so that they cannot affect this one.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);
    {
        // The inner scope closes the file, which flushes the bytes before the store opens the
        // folder.
        std::ofstream file(folder / engine::PreferenceStore::kFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PreferenceStore store(folder);
    const auto keys = store.Keys();
    for (const auto& key : keys)
        (void)store.GetString(key);
    // Set before Save, so the reload has to bring back a new key too.
    store.SetInt("fuzz.touched", 1);
    fuzz::Require(store.Save(), "the store saves");
    engine::PreferenceStore reloaded(folder);
    fuzz::Require(reloaded.Keys() == store.Keys(), "a saved store reloads with the same keys");
    return 0;
}
