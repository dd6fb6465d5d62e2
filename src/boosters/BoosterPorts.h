#pragma once
// What the boosters need from the store, which they do not own: the store popup, opened by the app.
#include "board/BoosterType.h"
#include "core/tasks/Task.h"

namespace boosters {

class IBoosterStore {
public:
    virtual ~IBoosterStore() = default;
    virtual bool IsStoreVisible() const = 0;
    // Opens the store, asking it to offer a free `offer` booster when it closes. Completes once the
    // store is on screen, or could not be opened, with whether anything was bought by then: an open
    // store is no purchase, so false. A purchase that gives the booster comes back as
    // BoosterUseAttemptSignal, on which the waiting button tries again.
    virtual core::Task<bool> ShowStore(board::BoosterType offer) = 0;
};

} // namespace boosters
