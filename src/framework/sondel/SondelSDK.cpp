/*
 * Brings the SDK up and answers questions about its state, which lives in one SdkState taken from
 * the current process context rather than in statics. Initialize runs its steps in order: data
 * folder, initialized flag, scene object, application event forwarding, device facts. The facts
 * are held in an optional, so readers can tell whether they have been stored yet.
 */
#include "framework/sondel/SondelSDK.h"

#include <optional>

#include "core/context/ProcessContext.h"
#include "core/tasks/Task.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "framework/sondel/native/Globals.h"
#include "framework/sondel/native/Logger.h"

namespace Sondel {
namespace {

struct SdkState {
    bool initialized = false;
    std::optional<Native::DeviceFacts> device;
    engine::ObjectRef<engine::GameObject> object;
    // Used only to compare addresses, never dereferenced, so it may outlive the world it names.
    engine::World* objectWorld = nullptr;
};

SdkState& State() {
    return core::ProcessContext::Current().Get<SdkState>();
}

core::Task<void> ReadDeviceInfoAsync() {
    // The platform answers at once here; the SDK still treats the facts as arriving later.
    State().device = Native::DeviceInfo::Read();
    co_return;
}

// Without a current world this does nothing, and a later Initialize can still create the object.
// The object is kept while the world is the same one and made again when the world has changed.
void EnsureSdkObject() {
    auto& st = State();
    if (!engine::World::HasCurrent()) return;
    engine::World& world = engine::World::Current();
    if (st.object && st.objectWorld == &world) return;
    auto& go = engine::GameObject::Create(SondelSDK::ObjectName);
    engine::Object::DontDestroyOnLoad(go);
    st.object = engine::ObjectRef<engine::GameObject>(go);
    st.objectWorld = &world;
}

} // namespace

bool SondelSDK::Initialized() {
    return State().initialized;
}

std::filesystem::path SondelSDK::DataPath() {
    return std::filesystem::path(engine::Paths::persistentDataPath()) / "sondel";
}

void SondelSDK::Initialize() {
    auto& st = State();
    // A failed folder is only logged; initialization carries on, so code writing under DataPath
    // must cope with its absence.
    if (!engine::Files::CreateFolders(DataPath(), engine::FileAccess::OwnerOnly))
        Native::Logger::LogWarning("SondelSDK", "Cannot create the SDK data folder");
    st.initialized = true;
    EnsureSdkObject();
    Native::Globals::Attach();
    ReadDeviceInfoAsync().Forget();
}

bool SondelSDK::DeviceInfoReady() {
    return State().device.has_value();
}

// The fallback reads fresh facts on each call and does not store them, so DeviceInfoReady stays
// false.
Native::DeviceFacts SondelSDK::DeviceFacts() {
    auto& st = State();
    return st.device ? *st.device : Native::DeviceInfo::Read();
}

} // namespace Sondel
