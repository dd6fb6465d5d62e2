#include "framework/sondel/native/Globals.h"

#include "core/context/ProcessContext.h"
#include "engine/app/Application.h"

namespace Sondel::Native {
namespace {
struct State {
    core::Event<> pause;
    core::Event<> resume;
    bool attached = false;
    core::EventHandle handle = 0;
};
State& Get() {
    return core::ProcessContext::Current().Get<State>();
}
} // namespace

core::Event<>& Globals::OnApplicationPause() {
    return Get().pause;
}
core::Event<>& Globals::OnApplicationResume() {
    return Get().resume;
}

void Globals::Attach() {
    // The application's events first, so they outlive the forwarding in the process context.
    auto& pauseChanged = engine::Application::pauseChanged();
    auto& st = Get();
    // Once only, also after the application's events were reset: drop ours (if still there) and add it again.
    if (st.attached) pauseChanged.Remove(st.handle);
    st.handle = pauseChanged.Add([](bool paused) {
        if (paused)
            Get().pause.Invoke();
        else
            Get().resume.Invoke();
    });
    st.attached = true;
}

} // namespace Sondel::Native
