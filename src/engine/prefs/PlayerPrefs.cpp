#include "engine/prefs/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "engine/files/Paths.h"

namespace engine {
namespace {
struct Global {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
};
Global& State() {
    static Global global;
    return global;
}
} // namespace

PreferenceStore& PlayerPrefs::Store() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    if (!st.store) st.store = std::make_unique<PreferenceStore>(Paths::persistentDataPath());
    return *st.store;
}

void PlayerPrefs::ResetForTests(const std::filesystem::path& folder) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.store = std::make_unique<PreferenceStore>(folder);
}

void PlayerPrefs::ResetForTests() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.store.reset();
}

} // namespace engine
