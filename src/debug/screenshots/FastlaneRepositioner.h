#pragma once
// Before a store screenshot: every active screen element that can put itself back where it belongs
// (the text tutorials) does so, so a bubble that drifted with an animation sits on its anchor. The
// panel offers it as a button for the tester who takes the pictures.
#include <cstddef>

#include "debug/options/DebugOption.h"

namespace debug {

class FastlaneRepositioner {
public:
    // Asks each active, enabled element in the order the world lists them; returns how many.
    static std::size_t RepositionForSS();
};

// "Screenshots": RepositionForSS.
class ScreenshotDebugOptions final : public DebugOptionSet {
public:
    ScreenshotDebugOptions();
};

} // namespace debug
