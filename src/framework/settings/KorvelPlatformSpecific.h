/*
 * Keeps an iOS and an Android value side by side, picks one for the running platform and maps both
 * to JSON. The string and integer types derive from one template, which holds the data and the
 * selection. JSON reading goes from their own overloads to the template's, while writing uses the
 * template directly.
 */
#pragma once
// A value held once per platform: the Android build reads `android`, every other platform `iOS`.
#include <cstdint>
#include <string>
#include <utility>

#include "core/json/JsonMembers.h"
#include "engine/app/Application.h"
#include "engine/app/RuntimePlatform.h"

namespace framework {

template <typename T> struct KorvelPlatformSpecific {
    T iOS{};
    T android{};

    // The platform is asked on each call. The reference points into this object and must not
    // outlive it.
    const T& Value() const {
        return engine::Application::platform() == engine::RuntimePlatform::Android ? android : iOS;
    }
    // The iPhone platform stores into `iOS`; every other platform into `android`.
    void SetValue(T value, engine::RuntimePlatform platform = engine::RuntimePlatform::IPhonePlayer) {
        if (platform == engine::RuntimePlatform::IPhonePlayer)
            iOS = std::move(value);
        else
            android = std::move(value);
    }

    // Compares both sides, not just the one in use on this platform.
    bool operator==(const KorvelPlatformSpecific&) const = default;
};

struct KorvelPlatformSpecificString : KorvelPlatformSpecific<std::string> {
    KorvelPlatformSpecificString() = default;
    // The inherited members are assigned in the body because a constructor's initializer list
    // cannot name members of a base class.
    KorvelPlatformSpecificString(std::string iosValue, std::string androidValue) {
        iOS = std::move(iosValue);
        android = std::move(androidValue);
    }
};

struct KorvelPlatformSpecificInt : KorvelPlatformSpecific<std::int32_t> {};

template <typename T>
inline constexpr auto kPlatformSpecificMembers =
    core::JsonMembers(core::Member("iOS", &KorvelPlatformSpecific<T>::iOS),
                      core::Member("android", &KorvelPlatformSpecific<T>::android));

template <typename T> void ReadJson(const core::JsonReader& reader, KorvelPlatformSpecific<T>& value) {
    core::ReadMembers(reader, value, kPlatformSpecificMembers<T>);
}
inline void ReadJson(const core::JsonReader& reader, KorvelPlatformSpecificString& value) {
    // The cast selects the template overload; without it the call would pick this same function
    // and recurse without end.
    ReadJson(reader, static_cast<KorvelPlatformSpecific<std::string>&>(value));
}
inline void ReadJson(const core::JsonReader& reader, KorvelPlatformSpecificInt& value) {
    ReadJson(reader, static_cast<KorvelPlatformSpecific<std::int32_t>&>(value));
}

// The derived types need no overload here, since T is deduced through their base class.
template <typename T> core::Json ToJson(const KorvelPlatformSpecific<T>& value) {
    return core::MembersToJson(value, kPlatformSpecificMembers<T>);
}

} // namespace framework
