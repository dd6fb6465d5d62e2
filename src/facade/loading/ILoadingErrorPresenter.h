#pragma once
// Tells the player that start-up failed for good and offers to start again.
#include <functional>

namespace framework {

class ILoadingErrorPresenter {
public:
    virtual ~ILoadingErrorPresenter() = default;
    // Returns whether the message is on display; `retry` runs when the player asks to start again.
    virtual bool ShowLoadingError(std::function<void()> retry) = 0;
};

} // namespace framework
