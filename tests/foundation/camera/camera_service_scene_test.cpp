/*
 * Checks how the camera service chooses the main camera, stacks the UI camera on it, switches
 * virtual cameras and shakes them. SetUp builds an overlay UI camera and a scene camera that
 * carries the brain, the component that moves it to the active virtual camera. Tests call the
 * service and then read the engine objects. Movement and timed shakes advance with frames, so
 * those tests run frames before they look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/log/Log.h"
#include "engine/render/Camera.h"
#include "foundation/camera/CameraService.h"
#include "foundation/camera/MainCameraHandler.h"
#include "support/SceneFixture.h"

using namespace foundation;

namespace {

// Joins the ownership the component already has. A new shared_ptr made from the raw pointer would
// be a second owner and delete the camera twice.
std::shared_ptr<engine::Camera> Share(engine::Camera& camera) {
    return std::static_pointer_cast<engine::Camera>(camera.shared_from_this());
}

class CameraServiceTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        ui = &engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();
        ui->setRenderType(engine::CameraRenderType::Overlay);
        sceneCamera = &engine::GameObject::Create("MainSceneCamera").AddComponent<engine::Camera>();
        brain = &sceneCamera->gameObject().AddComponent<VirtualCameraBrain>();
        auto settings = std::make_shared<CameraService::Settings>();
        // Used for shakes that bring no noise of their own, such as Punch.
        settings->noiseSettings = NoiseSettings{"default", 0.2f, 8.0f};
        service = std::make_shared<CameraService>(nullptr, settings, Share(*ui), Share(*sceneCamera));
    }

    VirtualCamera& MakeVirtual(const char* name, engine::Vector3 position = {}) {
        auto& object = engine::GameObject::Create(name);
        object.transform().setPosition(position);
        return object.AddComponent<VirtualCamera>();
    }

    engine::Camera* ui = nullptr;
    engine::Camera* sceneCamera = nullptr;
    VirtualCameraBrain* brain = nullptr;
    std::shared_ptr<CameraService> service;
};

} // namespace

TEST_F(CameraServiceTest, MainSceneCameraBecomesMainWithTheUiStackedOnce) {
    sceneCamera->gameObject().SetActive(false);
    // Asking for the main camera is enough to switch an inactive scene camera back on.
    EXPECT_EQ(service->GetMainCamera(), sceneCamera);
    EXPECT_TRUE(sceneCamera->gameObject().activeSelf());
    service->Initialize();
    // The UI camera is already stacked at this point, so a further call must not add it again.
    service->SetOverlayCamera(nullptr, false);
    EXPECT_EQ(sceneCamera->cameraStack(), std::vector<engine::Camera*>{ui});
}

TEST_F(CameraServiceTest, SetMainCameraNoneTurnsTheSceneCameraOnWithOnlyTheUiStacked) {
    auto& other = engine::GameObject::Create("other").AddComponent<engine::Camera>();
    auto& extra = engine::GameObject::Create("extra").AddComponent<engine::Camera>();
    service->SetMainCamera(&other);
    EXPECT_FALSE(sceneCamera->gameObject().activeSelf());
    EXPECT_EQ(service->MainCamera(), &other);

    // A leftover camera is put on the stack to show that going back to the scene camera rebuilds
    // the stack with the UI camera alone.
    sceneCamera->AddToStack(extra);
    service->SetMainCamera(nullptr);
    EXPECT_TRUE(sceneCamera->gameObject().activeSelf());
    EXPECT_EQ(service->MainCamera(), sceneCamera);
    EXPECT_EQ(sceneCamera->cameraStack(), std::vector<engine::Camera*>{ui});
}

TEST_F(CameraServiceTest, MainCameraHandlerFollowsItsEnabledState) {
    auto& object = engine::GameObject::Create("level camera");
    auto& camera = object.AddComponent<engine::Camera>();
    auto& handler = object.AddComponent<MainCameraHandler>();
    // The component is already enabled, so its camera becomes the main one during Construct.
    // Disabling it gives the role back to the scene camera.
    handler.Construct(service);
    EXPECT_EQ(service->MainCamera(), &camera);
    handler.setEnabled(false);
    EXPECT_EQ(service->MainCamera(), sceneCamera);
}

TEST_F(CameraServiceTest, ActiveVirtualCameraSwitchesAndTheBrainFollowsIt) {
    auto& a = MakeVirtual("a", {1, 2, 0});
    auto& b = MakeVirtual("b", {5, 6, 0});
    // Starts disabled, so that being switched on by SetActiveCamera can be seen.
    b.setEnabled(false);
    service->SetActiveCamera(&a);
    service->SetActiveCamera(&b);
    EXPECT_FALSE(a.enabled());
    EXPECT_TRUE(b.enabled());
    EXPECT_EQ(service->ActiveVirtualCamera(), &b);
    EXPECT_EQ(service->MainCameraBrain(), brain);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    // The brain moves the scene camera while a frame runs, so the position is read after one.
    RunFrames(1);
    EXPECT_FLOAT_EQ(sceneCamera->transform().position().x, 5.0f);

    // Closing disables the virtual camera but leaves it recorded as the active one, and a null
    // camera afterwards changes nothing.
    service->CloseActiveCamera();
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(service->ActiveVirtualCamera(), &b);
    service->SetActiveCamera(nullptr);
    EXPECT_EQ(service->ActiveVirtualCamera(), &b);
}

TEST_F(CameraServiceTest, AShakeFadesLinearlyThenResets) {
    auto& cam = MakeVirtual("shaken");
    NoiseSettings noise{"punch", 0.5f, 20.0f};
    auto task = service->ShakeActiveCameraAsync(&cam, noise, 0.5f);
    // The camera was made without a noise channel, so the shake must have added it. It is in place
    // before any frame has run.
    auto* channel = cam.GetComponent<MultiChannelPerlinNoise>();
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(channel->noiseProfile.has_value());
    EXPECT_EQ(*channel->noiseProfile, noise);
    float previous = 1.0f;
    int frames = 0;
    // The bound of 60 frames, twice the expected length, keeps a shake that never finishes from
    // hanging the test.
    while (!task.IsCompleted() && frames < 60) {
        EXPECT_LE(channel->amplitudeGain, previous);
        EXPECT_FLOAT_EQ(channel->amplitudeGain, channel->frequencyGain);
        // Taken before the frame runs, so after the loop it still holds the last faded gain and
        // not the 1 that the reset writes.
        previous = channel->amplitudeGain;
        RunFrames(1);
        ++frames;
    }
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_NEAR(frames, 30, 2);         // 0.5 s of frame time at 60 frames a second
    EXPECT_NEAR(previous, 0.0f, 1e-4f); // it reached zero before the reset
    EXPECT_FALSE(channel->noiseProfile.has_value());
    // The reset puts the gains back to 1, not 0; the empty profile is what ends the shaking.
    EXPECT_EQ(channel->amplitudeGain, 1.0f);
    EXPECT_EQ(channel->frequencyGain, 1.0f);
}

TEST_F(CameraServiceTest, HalfWayThroughAShakeTheGainIsAboutHalf) {
    auto& cam = MakeVirtual("shaken");
    service->SetActiveCamera(&cam);
    service->Punch(0.5f); // the brain's camera and the settings' noise
    auto* channel = cam.GetComponent<MultiChannelPerlinNoise>();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->noiseProfile->name, "default");
    // Fourteen frames are about 0.233 s of 0.5 s, which leaves a gain near 0.53, inside the
    // tolerance.
    RunFrames(14);
    EXPECT_NEAR(channel->amplitudeGain, 0.5f, 0.04f);
}

TEST_F(CameraServiceTest, StartAndStopShakeAndTheirErrors) {
    core::LogCapture log;
    // With no shaking camera, changing the settings is an error that throws, while stopping only
    // logs.
    EXPECT_THROW(service->SetShakeSettings(0.5f, std::nullopt), std::logic_error);
    service->StopShake();
    EXPECT_TRUE(log.Contains("There is no active shaking cam"));

    auto& cam = MakeVirtual("shaken");
    // This shake has no duration and lasts until StopShake.
    service->StartShake(&cam);
    auto* channel = cam.GetComponent<MultiChannelPerlinNoise>();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(service->ShakingCamera(), &cam);
    // An empty second value leaves the frequency gain as it was.
    service->SetShakeSettings(0.25f, std::nullopt);
    EXPECT_EQ(channel->amplitudeGain, 0.25f);
    EXPECT_EQ(channel->frequencyGain, 1.0f);
    EXPECT_NE(channel->Offset(0.013).x, 0.0f);

    service->StopShake();
    EXPECT_FALSE(channel->noiseProfile.has_value());
    EXPECT_EQ(service->ShakingCamera(), nullptr);
    // The same sample point that gave an offset above gives none once the profile is gone.
    EXPECT_EQ(channel->Offset(0.013).x, 0.0f);
}
