#pragma once
// The pointer hand's options on the developer panel; they reach the overlay of this process and read
// as their defaults while there is none.
#include "debug/options/DebugOption.h"

namespace debug {

class DebugOptionsFingerController final : public DebugOptionSet {
public:
    DebugOptionsFingerController();
};

} // namespace debug
