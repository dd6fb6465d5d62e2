/*
 * Passes quit, link and log-listener calls straight on to the engine's application and log, and
 * keeps no state of its own, so the caller must hold on to a listener's id to remove it later.
 */
#include "framework/common/ApplicationAdapter.h"

#include <utility>

#include "engine/app/Application.h"

namespace framework {

void ApplicationAdapter::Quit() {
    engine::Application::Quit();
}

void ApplicationAdapter::Quit(int exitCode) {
    engine::Application::Quit(exitCode);
}

void ApplicationAdapter::OpenURL(std::string_view url) {
    engine::Application::OpenURL(url);
}

int ApplicationAdapter::AddLogMessageReceived(LogMessageHandler handler) {
    return core::Log::AddHook(std::move(handler));
}

void ApplicationAdapter::RemoveLogMessageReceived(int id) {
    core::Log::RemoveHook(id);
}

} // namespace framework
