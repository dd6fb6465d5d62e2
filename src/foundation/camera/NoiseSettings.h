#pragma once
// A camera-shake noise profile: how far (world units) and how fast (cycles per second) it moves.
#include <string>

#include "core/json/JsonReader.h"

namespace foundation {

struct NoiseSettings {
    std::string name;
    float amplitude = 0.1f;
    float frequency = 10.0f;

    bool operator==(const NoiseSettings&) const = default;
};

inline void ReadJson(const core::JsonReader& reader, NoiseSettings& value) {
    reader.Read("name", value.name);
    reader.Read("amplitude", value.amplitude);
    reader.Read("frequency", value.frequency);
}

} // namespace foundation
