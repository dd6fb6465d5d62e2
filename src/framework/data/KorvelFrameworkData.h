/*
 * Offers static access to flags stored on the device, two events about changes to them, and a
 * small signal that pairs a scene name with a loading state. The class has no instance data, so
 * all callers work on the same stored values.
 */
#pragma once
// The framework's device-level flags, kept in the preference store; they outlive scenes and restarts.
#include <string>

#include "core/events/Event.h"

namespace framework {

class KorvelFrameworkData {
public:
    static constexpr const char* Tag = "KorvelFramework.Data";
    // Values already on a device are found by these exact strings; after a change to one, its
    // getter falls back to the default.
    static constexpr const char* PremiumKey = "KorvelFramework.IsPremium";
    static constexpr const char* VipKey = "KorvelFramework.IsVip";
    static constexpr const char* NewUserKey = "KorvelFramework.IsNewUser";
    static constexpr const char* SessionCountKey = "KorvelFramework.SessionCountKey";
    static constexpr const char* CancelReceivedKey = "CancelReceivedKey";

    static bool IsPremium();
    static void SetIsPremium(bool value);
    static bool IsVip();
    static void SetIsVip(bool value);
    static bool IsNewUser();
    static int SessionCount();
    static void SetSessionCount(int value);
    // From now on the player is no longer new.
    static void Save();

    // SetIsPremium raises this on the change to premium; losing premium raises nothing.
    static core::Event<> OnPremiumEnabled;
    static core::Event<const std::string&> OnTrackEvent;
};

enum class LoadingStatus { LoadStart = 0, LoadComplete = 1 };

struct SceneLoadSignal {
    SceneLoadSignal() = default;
    SceneLoadSignal(std::string sceneName, LoadingStatus status)
        : SceneName(std::move(sceneName)), Status(status) {}
    std::string SceneName;
    LoadingStatus Status = LoadingStatus::LoadStart;
};

} // namespace framework
