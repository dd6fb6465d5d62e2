#pragma once
// Our small stand-in for a virtual-camera package. A VirtualCamera is a pose the main camera follows
// while it is live; the VirtualCameraBrain on the camera follows the live one with the highest priority
// (the latest enabled among equals) and adds the shake of its MultiChannelPerlinNoise.
#include <cstdint>
#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "foundation/camera/NoiseSettings.h"

namespace foundation {

class VirtualCamera : public engine::Component {
public:
    int priority = 10;
    std::uint64_t ActivationOrder() const { return activationOrder_; }

protected:
    void OnEnable() override;

private:
    std::uint64_t activationOrder_ = 0;
};

// Shakes its virtual camera with the noise profile, scaled by the two gains.
class MultiChannelPerlinNoise : public engine::Component {
public:
    std::optional<NoiseSettings> noiseProfile;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    // The shake at `time` seconds: zero without a profile.
    engine::Vector3 Offset(double time) const;
};

class VirtualCameraBrain : public engine::Component {
public:
    // The live virtual camera the camera follows, or null.
    VirtualCamera* ActiveVirtualCamera() const;

protected:
    void LateUpdate() override;
};

} // namespace foundation
