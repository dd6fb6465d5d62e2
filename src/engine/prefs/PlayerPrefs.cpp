#include "engine/prefs/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "core/context/ProcessContext.h"
#include "engine/files/Paths.h"

namespace engine {
namespace {
struct Global {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
};
Global& State() {
    return core::ProcessContext::Current().Get<Global>();
}
} // namespace

PreferenceStore& PlayerPrefs::Store() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    if (!st.store) st.store = std::make_unique<PreferenceStore>(Paths::persistentDataPath());
    return *st.store;
}

} // namespace engine
