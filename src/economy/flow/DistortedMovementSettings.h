#pragma once
// How the pieces of one flow move: their starting drift (xa, ya drawn from the ranges), how fast the
// drift decays, how the launches spread over time, the scale they fly at and start and end with, and
// whether they spin or bounce off the target. The defaults are those of a record made fresh; a flow
// started without settings uses FlowDefaults().
#include "engine/math/Vector.h"

namespace economy {

struct DistortedMovementSettings {
    float minXA = 0;
    float maxXA = 0;
    float minYA = 0;
    float maxYA = 0;
    // Seconds over which the launches of one flow spread, at most maxTimeStep apart.
    float timeToGenerate = 1;
    float maxTimeStep = 0.25f;
    float scale = 1.5f;
    float speedFactor = 1;
    bool hasRotationAnimation = true;
    float separateSpeedXA = 600;
    float separateSpeedYA = 600;
    // Seconds before a piece starts homing in, drawn from the range.
    float minFlowDelay = 0;
    float maxFlowDelay = 0;
    engine::Vector3 fadeOutScale{0, 0, 0};
    engine::Vector3 initialScale{0, 0, 0};
    bool shouldBounce = false;

    // What the flow handler uses when a flow comes without settings.
    static DistortedMovementSettings FlowDefaults() {
        DistortedMovementSettings s;
        s.hasRotationAnimation = true;
        s.minXA = -1;
        s.maxXA = 1;
        s.minYA = -2;
        s.maxYA = 1;
        s.timeToGenerate = 1;
        s.maxTimeStep = 0.25f;
        s.scale = 2;
        s.speedFactor = 1.5f;
        return s;
    }
};

} // namespace economy
