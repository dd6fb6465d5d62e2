#pragma once
// The target of a framework loading step: three phases and a restart that runs them in order.
#include "core/tasks/Task.h"

namespace framework {

enum class InitializationPhase { PreLoad = 0, Load = 1, PostLoad = 2 };

inline const char* ToString(InitializationPhase phase) {
    switch (phase) {
    case InitializationPhase::PreLoad: return "PreLoad";
    case InitializationPhase::Load: return "Load";
    case InitializationPhase::PostLoad: return "PostLoad";
    }
    return "PreLoad";
}

class IKorvelFrameworkInitializable {
public:
    virtual ~IKorvelFrameworkInitializable() = default;
    virtual bool IsReady() const { return false; }
    virtual core::Task<void> RestartAsync();
    virtual core::Task<void> PreLoadInitAsync() { return core::Tasks::CompletedTask(); }
    virtual core::Task<void> LoadInitAsync() { return core::Tasks::CompletedTask(); }
    virtual core::Task<void> PostLoadInitAsync() { return core::Tasks::CompletedTask(); }
};

// Role markers: the role decides where a target's loading step stands.
class ISessionInitializer : public virtual IKorvelFrameworkInitializable {};
class IAppConfigurationInitializer : public virtual IKorvelFrameworkInitializable {};
class IAnalyticsInitializer : public virtual IKorvelFrameworkInitializable {};
class INotificationInitializer : public virtual IKorvelFrameworkInitializable {};
class IPrivacyInitializer : public virtual IKorvelFrameworkInitializable {};
class IKorvelFrameworkExternalInitializable : public virtual IKorvelFrameworkInitializable {};
class IKorvelFrameworkAddonInitializable : public virtual IKorvelFrameworkInitializable {};
class IRatingInitializer : public virtual IKorvelFrameworkAddonInitializable {};
class IBillingInitializer : public virtual IKorvelFrameworkAddonInitializable {};
class IAdInitializer : public virtual IKorvelFrameworkAddonInitializable {};
class IFirebaseAppWrapperInitializer : public virtual IKorvelFrameworkAddonInitializable {};

// What the framework's disposer disposes: the framework services and the Firebase app wrapper.
class IKorvelFrameworkDisposable {
public:
    virtual ~IKorvelFrameworkDisposable() = default;
    virtual void Dispose() = 0;
};

// The typed remote configuration records.
class IKorvelInitializable {
public:
    virtual ~IKorvelInitializable() = default;
    virtual void Init() = 0;
};

class IKorvelDisposable {
public:
    virtual ~IKorvelDisposable() = default;
    virtual void BeforeDispose() = 0;
    virtual void Dispose() = 0;
};

} // namespace framework
