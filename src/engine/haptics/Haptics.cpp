/*
 * Keeps an on/off switch and a growing list of the haptic calls made, both in the current process
 * context. Each request appends one record and logs a line; a pulse copies the switch into its
 * record at that moment, so flipping the switch later does not change what was already recorded.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"

namespace engine::haptics {
namespace {
struct HapticsState {
    bool enabled = true;
    std::vector<HapticCall> calls;
};
HapticsState& State() {
    return core::ProcessContext::Current().Get<HapticsState>();
}
} // namespace

const char* HapticTypeName(HapticType type) {
    switch (type) {
    case HapticType::Selection:
        return "Selection";
    case HapticType::Success:
        return "Success";
    case HapticType::Warning:
        return "Warning";
    case HapticType::Failure:
        return "Failure";
    case HapticType::LightImpact:
        return "LightImpact";
    case HapticType::MediumImpact:
        return "MediumImpact";
    case HapticType::HeavyImpact:
        return "HeavyImpact";
    case HapticType::RigidImpact:
        return "RigidImpact";
    case HapticType::SoftImpact:
        return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

bool Haptics::IsEnabled() {
    return State().enabled;
}

void Haptics::SetEnabled(bool enabled) {
    auto& s = State();
    s.enabled = enabled;
    // The change itself goes into the list, so its place among the pulses shows which came before
    // it and which after.
    HapticCall call;
    call.kind = HapticCall::Kind::SetEnabled;
    call.enabled = enabled;
    s.calls.push_back(call);
    core::Log::InfoF("Haptics: {}", enabled ? "enabled" : "disabled");
}

void Haptics::Pulse(HapticType type) {
    auto& s = State();
    HapticCall call;
    call.kind = HapticCall::Kind::Preset;
    call.type = type;
    call.delivered = s.enabled;
    s.calls.push_back(call);
    if (s.enabled)
        core::Log::InfoF("Haptics: pulse {}", HapticTypeName(type));
    else
        core::Log::InfoF("Haptics: pulse {} skipped (haptics off)", HapticTypeName(type));
}

void Haptics::Pulse(float intensity, float sharpness) {
    auto& s = State();
    HapticCall call;
    call.kind = HapticCall::Kind::Emphasis;
    // The record holds the clamped values, not the requested ones: an intensity of 1.5 is kept as
    // 1 and -0.2 as 0.
    call.intensity = std::clamp(intensity, 0.0f, 1.0f);
    call.sharpness = std::clamp(sharpness, 0.0f, 1.0f);
    call.delivered = s.enabled;
    s.calls.push_back(call);
    core::Log::InfoF("Haptics: pulse intensity {:.2f} sharpness {:.2f}{}", call.intensity, call.sharpness,
                     s.enabled ? "" : " skipped (haptics off)");
}

void Haptics::Stop() {
    auto& s = State();
    HapticCall call;
    call.kind = HapticCall::Kind::Stop;
    // Stopping works whatever the switch says: turning haptics off stops what plays.
    call.delivered = true;
    s.calls.push_back(call);
    core::Log::Info("Haptics: stop");
}

// Gives a reference to the live list, not a copy: later calls add to it, which can invalidate
// iterators and element references, and ClearCalls empties it.
const std::vector<HapticCall>& Haptics::Calls() {
    return State().calls;
}

// Builds a new list in call order. Pulses given by intensity and sharpness have no preset type and
// are left out.
std::vector<HapticType> Haptics::DeliveredPresets() {
    std::vector<HapticType> out;
    for (const auto& c : State().calls)
        if (c.kind == HapticCall::Kind::Preset && c.delivered) out.push_back(c.type);
    return out;
}

// Empties the record only; the switch keeps its value.
void Haptics::ClearCalls() {
    State().calls.clear();
}

} // namespace engine::haptics
