#pragma once
// A camera-shake noise profile: how far (world units) and how fast (cycles per second) it moves.
#include <string>

#include "core/json/JsonMembers.h"

namespace foundation {

struct NoiseSettings {
    std::string name;
    float amplitude = 0.1f;
    float frequency = 10.0f;

    bool operator==(const NoiseSettings&) const = default;
};

inline constexpr auto kNoiseSettingsMembers = core::JsonMembers(
    core::Member("name", &NoiseSettings::name), core::Member("amplitude", &NoiseSettings::amplitude),
    core::Member("frequency", &NoiseSettings::frequency));

inline void ReadJson(const core::JsonReader& reader, NoiseSettings& value) {
    core::ReadMembers(reader, value, kNoiseSettingsMembers);
}

} // namespace foundation
