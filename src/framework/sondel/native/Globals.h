#pragma once
// Application pause and resume as the SDK sees them, forwarded from the engine's application events.
#include "core/events/Event.h"

namespace Sondel::Native {

class Globals {
public:
    static core::Event<>& OnApplicationPause();
    static core::Event<>& OnApplicationResume();

    // Starts forwarding; calling it again keeps one subscription.
    static void Attach();
};

} // namespace Sondel::Native
