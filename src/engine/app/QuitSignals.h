#pragma once
// SIGINT and SIGTERM end the game the way closing its window does: the handler only notes the signal,
// and the frame loop's owner turns it into Application::Quit at the next frame, so the quit path (the
// quitting event, the saves) runs on the main thread. A second signal while that runs ends the process
// at once, as the default would.
namespace engine::QuitSignals {

// Installs the handlers (before the window's own library, which then leaves them in place); a signal
// the parent process set to be ignored stays ignored.
void Install();
// The signal that arrived (SIGINT, SIGTERM), or 0.
int Received();
// Asks the application to quit when a signal arrived; returns whether one did.
bool QuitIfReceived();

} // namespace engine::QuitSignals
