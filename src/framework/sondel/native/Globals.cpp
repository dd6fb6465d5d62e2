#include "framework/sondel/native/Globals.h"

#include "engine/app/Application.h"

namespace Sondel::Native {
namespace {
struct State {
    core::Event<> pause;
    core::Event<> resume;
    core::Subscription pauseChanged;
};
State& Get() {
    static State state;
    return state;
}
} // namespace

core::Event<>& Globals::OnApplicationPause() {
    return Get().pause;
}
core::Event<>& Globals::OnApplicationResume() {
    return Get().resume;
}

void Globals::Attach() {
    auto& st = Get();
    // Once only, also after the application's events were reset: ours (if still there) is replaced.
    st.pauseChanged.Reset();
    st.pauseChanged = engine::Application::pauseChanged().Add([](bool paused) {
        if (paused)
            Get().pause.Invoke();
        else
            Get().resume.Invoke();
    });
}

void Globals::ResetForTests() {
    auto& st = Get();
    st.pauseChanged.Reset();
    st.pause.Clear();
    st.resume.Clear();
}

} // namespace Sondel::Native
