/*
 * Decides which camera is the main one, stacks overlay cameras on it, switches virtual cameras and
 * drives their shakes. Cameras and components are held as ObjectRefs, which are checked on each
 * use because the objects can be destroyed while the service lives on. A timed shake runs as a
 * coroutine that fades itself out; an open-ended one is remembered in shakingCamera_ and
 * shakingChannel_, which StopShake and SetShakeSettings work on. Both kinds write to the noise
 * component of the virtual camera, and the brain turns that into movement.
 */
#include "foundation/camera/CameraService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"

namespace foundation {

// The shared pointers to the cameras are read only for their raw addresses, so the service does
// not keep a camera alive.
CameraService::CameraService(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<Settings> settings,
                             std::shared_ptr<engine::Camera> uiCamera,
                             std::shared_ptr<engine::Camera> mainSceneCamera)
    : signalBus_(std::move(signalBus)), settings_(std::move(settings)), uiCamera_(uiCamera.get()),
      mainSceneCamera_(mainSceneCamera.get()) {}

void CameraService::Initialize() {
    SetOverlayCamera(UICamera(), false);
}

engine::Camera* CameraService::GetMainCamera() {
    if (engine::Camera* main = mainCamera_.Get()) return main;
    if (engine::Camera* sceneCamera = mainSceneCamera_.Get()) sceneCamera->gameObject().SetActive(true);
    mainCamera_ = mainSceneCamera_.Get();
    return mainCamera_.Get();
}

// Null means a return to the main-scene camera, which is switched on again; when that is gone too,
// the main camera becomes null and the overlay step does nothing.
void CameraService::SetMainCamera(engine::Camera* camera) {
    engine::Camera* sceneCamera = mainSceneCamera_.Get();
    if (camera == nullptr && sceneCamera != nullptr) {
        sceneCamera->gameObject().SetActive(true);
        camera = sceneCamera;
    } else if (sceneCamera != nullptr) {
        // Also when the given camera is the main-scene camera itself.
        sceneCamera->gameObject().SetActive(false);
    }
    mainCamera_ = camera;
    // Clears the new main camera's stack first, so overlays left from an earlier use do not stay
    // under the user-interface camera.
    SetOverlayCamera(UICamera(), true);
}

void CameraService::SetOverlayCamera(engine::Camera* camera, bool clearOverlayCameras) {
    if (camera == nullptr) camera = UICamera();
    // Reads the stored reference instead of calling GetMainCamera, so stacking never switches on
    // the main-scene camera as a side effect. With no main camera set, the call does nothing.
    engine::Camera* main = mainCamera_.Get();
    if (main == nullptr) return;
    if (clearOverlayCameras) main->ClearStack();
    if (camera == nullptr || camera == main) return;
    auto stack = main->cameraStack();
    // The search keeps a camera from being stacked twice when the call is repeated without
    // clearing.
    if (std::find(stack.begin(), stack.end(), camera) == stack.end()) main->AddToStack(*camera);
}

VirtualCameraBrain* CameraService::MainCameraBrain() {
    if (!brainLookedUp_ || brain_.IsDestroyed()) {
        if (engine::Camera* main = GetMainCamera()) {
            brain_ = main->GetComponent<VirtualCameraBrain>();
            // Set only once a main camera exists, so a call made too early looks again next time.
            // After that the cached brain is kept until it is destroyed, even when the main camera
            // changes.
            brainLookedUp_ = true;
        }
    }
    return brain_.Get();
}

void CameraService::SetActiveCamera(VirtualCamera* target) {
    if (target == nullptr) return;
    // The old camera goes off before the target comes on. In the other order, activating the
    // camera that is already active would leave it disabled.
    if (VirtualCamera* active = activeVirtualCamera_.Get()) active->setEnabled(false);
    target->setEnabled(true);
    activeVirtualCamera_ = target;
}

void CameraService::CloseActiveCamera() {
    if (VirtualCamera* active = activeVirtualCamera_.Get()) active->setEnabled(false);
}

VirtualCamera* CameraService::BrainCamera() {
    VirtualCameraBrain* brain = MainCameraBrain();
    return brain != nullptr ? brain->ActiveVirtualCamera() : nullptr;
}

const NoiseSettings& CameraService::DefaultNoise() const {
    // Static, so the returned reference stays valid without settings. It carries the record's own
    // defaults, amplitude 0.1 and frequency 10, so a shake still moves the camera.
    static const NoiseSettings none;
    return settings_ ? settings_->noiseSettings : none;
}

MultiChannelPerlinNoise& CameraService::EnsureNoise(VirtualCamera& cam) {
    if (auto* noise = cam.GetComponent<MultiChannelPerlinNoise>()) return *noise;
    return cam.gameObject().AddComponent<MultiChannelPerlinNoise>();
}

void CameraService::Punch(float duration, VirtualCamera* cam, const NoiseSettings* noise) {
    if (cam == nullptr) cam = BrainCamera();
    // Copied and then passed by value, because the coroutine runs on over later frames, when the
    // caller's noise may be gone.
    const NoiseSettings profile = noise != nullptr ? *noise : DefaultNoise();
    ShakeActiveCameraAsync(cam, profile, duration).Forget();
}

core::Task<void> CameraService::ShakeActiveCameraAsync(VirtualCamera* cam, NoiseSettings noise,
                                                       float duration) {
    if (cam == nullptr) {
        core::Log::Warning("No virtual camera to shake");
        co_return;
    }
    engine::ObjectRef<MultiChannelPerlinNoise> channel = &EnsureNoise(*cam);
    channel->noiseProfile = noise;
    double elapsed = 0.0;
    // Time is added before the gain is worked out, so the first frame is already below full
    // strength. With a duration of 1 second and frames of 0.25 the gains are 0.75, 0.5, 0.25 and
    // 0. A duration of zero or less skips the loop, and with it the division.
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float gain = 1.0f - std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
        channel->amplitudeGain = gain;
        channel->frequencyGain = gain;
        co_await core::Tasks::NextFrame();
        if (!channel) co_return; // the camera went away mid-shake
    }
    // Without a profile the offset is zero. The gains return to 1 so that they do not stay at the
    // faded value.
    channel->noiseProfile.reset();
    channel->amplitudeGain = 1.0f;
    channel->frequencyGain = 1.0f;
}

void CameraService::StartShake(VirtualCamera* cam, const NoiseSettings* noise) {
    // One open-ended shake is tracked at a time, so the earlier one must end before its references
    // are overwritten.
    StopShake();
    if (cam == nullptr) cam = BrainCamera();
    if (cam == nullptr) {
        core::Log::Warning("No virtual camera to shake");
        return;
    }
    MultiChannelPerlinNoise& channel = EnsureNoise(*cam);
    channel.noiseProfile = noise != nullptr ? *noise : DefaultNoise();
    channel.amplitudeGain = 1.0f;
    channel.frequencyGain = 1.0f;
    shakingCamera_ = cam;
    shakingChannel_ = &channel;
}

void CameraService::StopShake() {
    if (!shakingCamera_) {
        core::Log::Info(kNoShakingCam);
        return;
    }
    // The channel may have been destroyed before its shake was stopped; the references are cleared
    // either way.
    if (MultiChannelPerlinNoise* channel = shakingChannel_.Get()) channel->noiseProfile.reset();
    shakingCamera_.Reset();
    shakingChannel_.Reset();
}

void CameraService::SetShakeSettings(std::optional<float> amplitudeGain, std::optional<float> frequencyGain) {
    MultiChannelPerlinNoise* channel = shakingChannel_.Get();
    if (!shakingCamera_ || channel == nullptr) throw std::logic_error(kNoShakingCam);
    // An empty optional leaves that gain as it is, so one can be changed without the other.
    if (amplitudeGain) channel->amplitudeGain = *amplitudeGain;
    if (frequencyGain) channel->frequencyGain = *frequencyGain;
}

} // namespace foundation
