#include "engine/prefs/PlayerPrefs.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>

#include "core/context/ProcessContext.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
namespace {
struct Global {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
    // The loop and frame whose end writes the store, while a save is waiting for it.
    FrameLoop* saveLoop = nullptr;
    std::int64_t saveFrame = -1;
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

bool PlayerPrefs::Save() {
    if (!FrameLoop::HasCurrent() || !FrameLoop::Current().InFrame()) return SaveNow();
    FrameLoop& loop = FrameLoop::Current();
    const std::int64_t frame = loop.clock().frameCount();
    auto& st = State();
    {
        std::lock_guard lock(st.mutex);
        if (st.saveLoop == &loop && st.saveFrame == frame) return true; // this frame's write is coming
        st.saveLoop = &loop;
        st.saveFrame = frame;
    }
    // Last of the frame's work, so that saves made at the end of the frame are in it too.
    auto id = std::make_shared<int>(0);
    *id = loop.AddHook(LoopStage::EndOfFrame, std::numeric_limits<int>::max(), [&loop, id] {
        loop.RemoveHook(*id);
        {
            auto& state = State();
            std::lock_guard lock(state.mutex);
            state.saveLoop = nullptr;
            state.saveFrame = -1;
        }
        Store().Save();
    });
    return true;
}

} // namespace engine
