/*
 * Exercises a service registry keyed by type, components that register themselves in it, settings
 * obtained through a loader callback, and a singleton component made or adopted on demand. The two
 * helper components count their hook calls, so a repeated initialization shows up as a wrong
 * number. Scene objects are removed by Destroy plus one frame, and the checks on registration and
 * hook counts come after that frame. Many results are a pair: a returned pointer or null, and a
 * log line captured during the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/KorvelSettings.h"
#include "core/log/Log.h"
#include "foundation/locator/BaseService.h"
#include "foundation/locator/Korvel.h"
#include "foundation/locator/SingletonComponent.h"
#include "support/SceneFixture.h"

using namespace foundation;

namespace {

class AudioProbe : public BaseService<AudioProbe> {
public:
    int initializeCount = 0;
    static inline int deinitializeCount = 0; // outlives the component

protected:
    void Initialize() override { ++initializeCount; }
    void DeInitialize() override { ++deinitializeCount; }
};

class DebugPanel : public SingletonComponent<DebugPanel> {
public:
    int initCount = 0;
    int value = 0;

protected:
    void Init() override { ++initCount; }
};

class LocatorTest : public testsupport::SceneFixture {
protected:
    void TearDown() override {}
};

} // namespace

TEST_F(LocatorTest, ASecondRegistrationKeepsTheFirst) {
    core::LogCapture log;
    // The registry hands back the address it was given, so the entry must be removed before these
    // locals go out of scope.
    int first = 1, second = 2;
    Korvel::AddService<int>(&first);
    Korvel::AddService<int>(&second);
    EXPECT_EQ(Korvel::GetService<int>(), &first);
    EXPECT_TRUE(log.Contains("int service is already registered."));

    Korvel::RemoveService<int>(&second); // the object is not compared
    EXPECT_FALSE(Korvel::HasService<int>());
}

TEST_F(LocatorTest, BaseServiceRegistersOnCreationAndLeavesOnDestroy) {
    // The counter is static and keeps its value between tests in one process; it has to start at
    // zero for the final count of 1 to hold.
    AudioProbe::deinitializeCount = 0;
    auto& object = engine::GameObject::Create("audio");
    auto& probe = object.AddComponent<AudioProbe>();
    EXPECT_TRUE(probe.IsInitialized());
    EXPECT_EQ(probe.initializeCount, 1);
    EXPECT_EQ(Korvel::GetService<AudioProbe>(), &probe);

    probe.Init(); // once only
    EXPECT_EQ(probe.initializeCount, 1);

    engine::Object::Destroy(object);
    RunFrames(1);
    EXPECT_FALSE(Korvel::HasService<AudioProbe>());
    EXPECT_EQ(AudioProbe::deinitializeCount, 1);
}

TEST_F(LocatorTest, GetServiceFindsAnUnregisteredComponentOrLogs) {
    core::LogCapture log;
    EXPECT_EQ(Korvel::GetService<AudioProbe>(), nullptr);
    EXPECT_TRUE(log.Contains("There is no service like : AudioProbe"));

    auto& probe = engine::GameObject::Create("audio").AddComponent<AudioProbe>();
    // The component stays alive and initialized in the scene; its entry in the registry is what
    // goes away.
    Korvel::RemoveService<AudioProbe>(&probe);
    // Already initialized: the lookup cannot register it again, so it stays unfound.
    EXPECT_EQ(Korvel::GetService<AudioProbe>(), nullptr);
}

TEST_F(LocatorTest, SettingsLoadOnceFromTheLoader) {
    core::LogCapture log;
    // Asked before a loader is set. The failure does not stick: once the loader is installed
    // below, the same call succeeds.
    EXPECT_EQ(Korvel::Settings(), nullptr);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "KorvelSettings could not be loaded."));

    int loads = 0;
    Korvel::SetSettingsLoader([&loads] {
        ++loads;
        return std::make_shared<KorvelSettings>();
    });
    auto first = Korvel::Settings();
    ASSERT_NE(first, nullptr);
    // The second request must hand out the object already loaded, which leaves loads at 1.
    EXPECT_EQ(Korvel::Settings(), first);
    EXPECT_EQ(loads, 1);

    auto& probe = engine::GameObject::Create("audio").AddComponent<AudioProbe>();
    EXPECT_EQ(probe.Settings(), first);
    EXPECT_STREQ(AudioProbe::SaveKeyPrefix, "Korvel.");
}

TEST_F(LocatorTest, SingletonIsMadeOnDemandAndASecondOneDestroysItself) {
    DebugPanel* instance = DebugPanel::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), "DebugPanel (Singleton)");
    EXPECT_EQ(instance->initCount, 1);
    EXPECT_TRUE(DebugPanel::HasInstance());
    EXPECT_EQ(DebugPanel::Instance(), instance);
    // Marks this instance, so the checks after the duplicate can tell that its state survived.
    instance->value = 42;

    core::LogCapture log;
    auto& other = engine::GameObject::Create("second");
    other.AddComponent<DebugPanel>();
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error,
                             "Another instance of DebugPanel already exists! Destroying self..."));
    // Either sign of removal is accepted, inactive or marked destroyed; the check fails if the
    // object is active and not destroyed.
    EXPECT_FALSE(other.activeInHierarchy() && !other.IsDestroyed());
    EXPECT_EQ(DebugPanel::Instance(), instance);
    EXPECT_EQ(DebugPanel::Instance()->value, 42);
    EXPECT_EQ(instance->initCount, 1);
}

TEST_F(LocatorTest, SingletonAdoptsAnExistingComponentAndEndsWithIt) {
    auto& object = engine::GameObject::Create("panel");
    auto& panel = object.AddComponent<DebugPanel>();
    EXPECT_EQ(DebugPanel::Instance(), &panel);

    engine::Object::Destroy(object);
    RunFrames(1);
    EXPECT_FALSE(DebugPanel::HasInstance());
    EXPECT_TRUE(DebugPanel::IsShuttingDown());
    core::LogCapture log;
    // After its instance has been destroyed the type no longer makes a new one on demand, as it
    // did in the test above.
    EXPECT_EQ(DebugPanel::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'DebugPanel' already destroyed. Returning null."));
}
