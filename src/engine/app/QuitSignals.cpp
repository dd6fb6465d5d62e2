#include "engine/app/QuitSignals.h"

#include <csignal>

#include "core/log/Log.h"
#include "engine/app/Application.h"

namespace engine::QuitSignals {
namespace {

volatile std::sig_atomic_t g_received = 0;
bool g_reported = false;

extern "C" void OnQuitSignal(int signal) {
    if (g_received != 0) {
        // Asked twice: the orderly quit is taking too long for whoever sent it.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_received = signal;
}

} // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM}) {
        // A signal the parent set to be ignored (a shell's background job) stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int Received() {
    return g_received;
}

bool QuitIfReceived() {
    const int signal = g_received;
    if (signal == 0) return false;
    if (!g_reported) {
        g_reported = true;
        core::Log::InfoF("pellum: {} received; quitting", signal == SIGINT ? "SIGINT" : "SIGTERM");
        Application::Quit(0);
    }
    return true;
}

} // namespace engine::QuitSignals
