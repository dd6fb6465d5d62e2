#pragma once
// What a curve or clip does outside its keyed range.
namespace engine {

enum class WrapMode {
    Default = 0, // the owner's choice (clamp, for curves and clips)
    Once = 1,    // clips: play to the end and stop; curves: clamp
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8, // clips: hold the last frame and keep playing
};

} // namespace engine
