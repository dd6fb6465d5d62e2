#pragma once

namespace foundation {

// An object that must react when the app goes to the background, comes back, or quits
// (the save service writes its file on these).
class IApplicationStateHandler {
public:
    virtual ~IApplicationStateHandler() = default;

    virtual void OnGainedFocus() = 0;
    virtual void OnLostFocus() = 0;
    virtual void OnQuit() = 0;
};

} // namespace foundation
