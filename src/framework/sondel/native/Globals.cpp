#include "framework/sondel/native/Globals.h"

#include "core/context/ProcessContext.h"
#include "engine/app/Application.h"

namespace Sondel::Native {
namespace {
struct State {
    core::Event<> pause;
    core::Event<> resume;
    core::Subscription pauseChanged;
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
    // Once only, also after the application's events were reset: ours (if still there) is replaced.
    st.pauseChanged.Reset();
    st.pauseChanged = pauseChanged.Add([](bool paused) {
        if (paused)
            Get().pause.Invoke();
        else
            Get().resume.Invoke();
    });
}

} // namespace Sondel::Native
