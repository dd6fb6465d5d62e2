#pragma once
// Keeps the main camera with the user-interface camera stacked over it, the active virtual camera and
// camera shakes.
#include <memory>
#include <optional>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/json/JsonMembers.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Task.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/camera/NoiseSettings.h"
#include "foundation/camera/VirtualCamera.h"

namespace foundation {

class CameraService : public core::IInitializable {
public:
    struct Settings {
        // The default noise profile of camera shakes.
        NoiseSettings noiseSettings;
    };

    static constexpr const char* kNoShakingCam = "There is no active shaking cam";

    using Inject =
        core::Deps<core::Optional<core::SignalBus>, core::Optional<Settings>,
                   core::Named<engine::Camera, "UICamera">, core::Named<engine::Camera, "MainSceneCamera">>;
    CameraService(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<Settings> settings,
                  std::shared_ptr<engine::Camera> uiCamera, std::shared_ptr<engine::Camera> mainSceneCamera);

    void Initialize() override;

    // The main camera; when none is set, the main-scene camera (switched on) becomes it.
    engine::Camera* MainCamera() { return GetMainCamera(); }
    engine::Camera* GetMainCamera();
    void SetMainCamera(engine::Camera* camera);
    // Stacks `camera` (the user-interface camera when none) over the main camera, first clearing the
    // stack when asked.
    void SetOverlayCamera(engine::Camera* camera, bool clearOverlayCameras);

    // The main camera's brain, looked up once.
    VirtualCameraBrain* MainCameraBrain();
    void SetMainCameraBrain(VirtualCameraBrain* brain) { brain_ = brain; }
    VirtualCamera* ActiveVirtualCamera() const { return activeVirtualCamera_.Get(); }
    engine::Camera* UICamera() const { return uiCamera_.Get(); }
    void SetUICamera(engine::Camera* camera) { uiCamera_ = camera; }
    engine::Camera* MainSceneCamera() const { return mainSceneCamera_.Get(); }
    void SetMainSceneCamera(engine::Camera* camera) { mainSceneCamera_ = camera; }

    void SetActiveCamera(VirtualCamera* target);
    void CloseActiveCamera();

    // A shake of `duration` seconds fading out; defaults: the brain's live camera and the settings' noise.
    void Punch(float duration, VirtualCamera* cam = nullptr, const NoiseSettings* noise = nullptr);
    core::Task<void> ShakeActiveCameraAsync(VirtualCamera* cam, NoiseSettings noise, float duration);
    // A shake at full gain until StopShake.
    void StartShake(VirtualCamera* cam = nullptr, const NoiseSettings* noise = nullptr);
    void StopShake();
    // Throws std::logic_error when nothing is shaking.
    void SetShakeSettings(std::optional<float> amplitudeGain, std::optional<float> frequencyGain);

    VirtualCamera* ShakingCamera() const { return shakingCamera_.Get(); }

private:
    static MultiChannelPerlinNoise& EnsureNoise(VirtualCamera& cam);
    VirtualCamera* BrainCamera();
    const NoiseSettings& DefaultNoise() const;

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<Settings> settings_;
    engine::ObjectRef<engine::Camera> uiCamera_;
    engine::ObjectRef<engine::Camera> mainSceneCamera_;
    engine::ObjectRef<engine::Camera> mainCamera_;
    engine::ObjectRef<VirtualCamera> activeVirtualCamera_;
    engine::ObjectRef<VirtualCamera> shakingCamera_;
    engine::ObjectRef<MultiChannelPerlinNoise> shakingChannel_;
    engine::ObjectRef<VirtualCameraBrain> brain_;
    bool brainLookedUp_ = false;
};

inline constexpr auto kCameraServiceSettingsMembers =
    core::JsonMembers(core::Member("noiseSettings", &CameraService::Settings::noiseSettings));

inline void ReadJson(const core::JsonReader& reader, CameraService::Settings& value) {
    core::ReadMembers(reader, value, kCameraServiceSettingsMembers);
}

} // namespace foundation
