#pragma once
// Haptic feedback. There is no vibration motor here: each call writes a log line saying what the
// phone would do and is recorded, so tests can check which pulses the game asked for. A global
// switch (the player's haptics setting) turns delivery off; calls made while off are still recorded,
// marked as not delivered.
#include <string>
#include <vector>

namespace engine::haptics {

// The preset pulses of the platform's haptics package.
enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

const char* HapticTypeName(HapticType type);

struct HapticCall {
    enum class Kind { Preset, Emphasis, Stop, SetEnabled };
    Kind kind = Kind::Preset;
    HapticType type = HapticType::Selection; // Preset
    float intensity = 0;                     // Emphasis: 0..1
    float sharpness = 0;                     // Emphasis: 0..1
    bool enabled = false;                    // SetEnabled: the new value
    bool delivered = false;                  // Preset, Emphasis: the switch was on; Stop: always
};

class Haptics {
public:
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // A preset pulse.
    static void Pulse(HapticType type);
    // A single pulse of the given strength and sharpness (each clamped to 0..1).
    static void Pulse(float intensity, float sharpness = 0.5f);
    // Stops a pulse or pattern that is playing.
    static void Stop();

    // What was asked since the last ClearCalls (every call, delivered or not).
    static const std::vector<HapticCall>& Calls();
    static std::vector<HapticType> DeliveredPresets();
    static void ClearCalls();
};

} // namespace engine::haptics
