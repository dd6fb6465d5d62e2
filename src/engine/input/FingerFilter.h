#pragma once
// Chooses the fingers a gesture listens to: all of them, or only those added by hand, optionally
// ignoring fingers that touched down over the UI (so a drag that starts on a button does not also
// move the board behind it).
#include <vector>

#include "engine/input/Finger.h"

namespace engine::input {

class FingerFilter {
public:
    enum class FilterType { AllFingers, ManuallyAddedFingers };

    FingerFilter() = default;
    explicit FingerFilter(bool ignoreStartedOverGui) : ignoreStartedOverGui(ignoreStartedOverGui) {}

    FilterType filter = FilterType::AllFingers;
    bool ignoreStartedOverGui = true;
    // When above 0, exactly this many fingers must pass, else none do.
    int requiredFingerCount = 0;

    void AddFinger(int index);
    void RemoveFinger(int index);
    void RemoveAllFingers() { manual_.clear(); }

    // The fingers that pass this frame (copies); lifted fingers are left out with `ignoreUpFingers`.
    std::vector<Finger> UpdateAndGetFingers(bool ignoreUpFingers = false) const;

private:
    std::vector<int> manual_;
};

// Reductions over a set of fingers.
struct Gesture {
    // The average movement since the last frame; zero for no fingers.
    static Vector2 GetScreenDelta(const std::vector<Finger>& fingers);
    static Vector2 GetScreenCenter(const std::vector<Finger>& fingers);
    static Vector2 GetLastScreenCenter(const std::vector<Finger>& fingers);
};

} // namespace engine::input
