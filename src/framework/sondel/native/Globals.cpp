#include "framework/sondel/native/Globals.h"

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
    // Once only, also after the application's events were reset: drop ours (if still there) and add it again.
    if (st.attached) engine::Application::pauseChanged().Remove(st.handle);
    st.handle = engine::Application::pauseChanged().Add([](bool paused) {
        if (paused)
            Get().pause.Invoke();
        else
            Get().resume.Invoke();
    });
    st.attached = true;
}

void Globals::ResetForTests() {
    auto& st = Get();
    if (st.attached) engine::Application::pauseChanged().Remove(st.handle);
    st.attached = false;
    st.pause.Clear();
    st.resume.Clear();
}

} // namespace Sondel::Native
