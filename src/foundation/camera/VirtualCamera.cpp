/*
 * Picks the live virtual camera, computes its shake and moves the brain's object there once a
 * frame. Enabling a virtual camera stamps it from a shared counter, and the brain uses that stamp
 * to settle equal priorities.
 */
#include "foundation/camera/VirtualCamera.h"

#include <cmath>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/Transform.h"

namespace foundation {

namespace {
std::uint64_t& ActivationCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// Smooth, repeatable noise in about -1..1 from a few detuned waves.
float Wave(double t, double phase) {
    constexpr double kTau = 6.283185307179586;
    // The weights 0.6, 0.3 and 0.1 add up to 1, which bounds the sum.
    return static_cast<float>(0.6 * std::sin(kTau * t + phase) +
                              0.3 * std::sin(kTau * 2.31 * t + 1.7 * phase) +
                              0.1 * std::sin(kTau * 4.79 * t + 2.3 * phase));
}
} // namespace

void VirtualCamera::OnEnable() {
    // Incremented before use, so the first camera enabled gets 1 and 0 is left for one never
    // enabled.
    activationOrder_ = ++ActivationCounter();
}

engine::Vector3 MultiChannelPerlinNoise::Offset(double time) const {
    if (!noiseProfile) return {};
    const double t = time * noiseProfile->frequency * frequencyGain;
    const float amplitude = noiseProfile->amplitude * amplitudeGain;
    // The phases 0.0 and 1.3 keep x and y from moving in step. Amplitude 0.1 at gain 0.5 shifts
    // each by at most about 0.05.
    return {amplitude * Wave(t, 0.0), amplitude * Wave(t, 1.3), 0.0f};
}

VirtualCamera* VirtualCameraBrain::ActiveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : engine::Object::FindObjectsOfType<VirtualCamera>()) {
        if (!candidate->isActiveAndEnabled()) continue;
        if (best == nullptr || candidate->priority > best->priority ||
            (candidate->priority == best->priority && candidate->ActivationOrder() > best->ActivationOrder()))
            best = candidate;
    }
    return best;
}

void VirtualCameraBrain::LateUpdate() {
    VirtualCamera* active = ActiveVirtualCamera();
    if (active == nullptr) return;
    // Starts from the virtual camera's own position every frame, so offsets do not build up.
    engine::Vector3 position = active->transform().position();
    if (auto* noise = active->GetComponent<MultiChannelPerlinNoise>())
        position = position + noise->Offset(engine::Time::time());
    transform().setPosition(position);
}

} // namespace foundation
