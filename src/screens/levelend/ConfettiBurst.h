#pragma once
// A burst of confetti over a won level's card: small coloured pieces thrown up from the burst's place
// that tumble and fall out of sight, then go. The pieces follow a fixed seed, so a burst looks the
// same every time (the reference screenshots rely on it).
#include <cstdint>

#include "engine/scene/Component.h"

namespace screens {

class ConfettiBurst : public engine::Component {
public:
    int pieceCount = 36;
    float durationSeconds = 1.6f;
    std::uint32_t seed = 7;

    void Play();

protected:
    void OnDisable() override;
};

} // namespace screens
