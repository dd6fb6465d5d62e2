#pragma once
// Small option types shared by tweens and sequences.

namespace engine {

// How a tween with several cycles plays them.
enum class LoopType {
    Restart,     // every cycle runs from the start value to the end value
    Yoyo,        // cycles alternate forward and backward
    Incremental, // every cycle continues from where the last one ended (sequences: as Restart)
};

// How a path tween joins its waypoints.
enum class PathType {
    Linear,     // straight lines
    CatmullRom, // a smooth curve through every waypoint
};

} // namespace engine
