#pragma once
// The class-wide service locator and the cached settings asset. Scene components that derive from
// BaseService<T> register here; the settings asset comes from a loader the composition root sets
// (SetSettingsLoader), read once on first use and kept for the rest of the run. Both belong to the
// process context.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "core/di/TypeName.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"

namespace foundation {

class KorvelSettings; // the "KorvelSettings" asset, defined with the composition root

class Korvel {
public:
    using SettingsLoader = std::function<std::shared_ptr<KorvelSettings>()>;

    template <typename T> static void AddService(T* service) {
        auto& map = Services();
        if (map.count(typeid(T)) > 0) {
            core::Log::Info(ShortName<T>() + " service is already registered.");
            return;
        }
        map.emplace(typeid(T), static_cast<void*>(service));
    }

    // The registered T; else the first scene component of type T, initialized (which registers it);
    // else nothing.
    template <typename T> static T* GetService() {
        if (T* found = Registered<T>()) return found;
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            if (T* component = engine::Object::FindObjectOfType<T>()) {
                component->Init();
                return Registered<T>();
            }
        }
        core::Log::Info("There is no service like : " + ShortName<T>());
        return nullptr;
    }

    template <typename T> static bool HasService() { return Services().count(typeid(T)) > 0; }

    // Removes the registration of T; the given object is not compared.
    template <typename T> static void RemoveService(T* service) {
        (void)service;
        Services().erase(typeid(T));
    }

    // The settings asset, loaded on first use. Null (and an error line) while no loader is set or the
    // loader gives nothing; a later call tries again.
    static std::shared_ptr<KorvelSettings> Settings();
    static void SetSettingsLoader(SettingsLoader loader);

    // The class name without its namespace, as the log lines show it.
    template <typename T> static std::string ShortName() {
        const std::string& full = core::TypeName<T>();
        auto pos = full.rfind("::");
        return pos == std::string::npos ? full : full.substr(pos + 2);
    }

private:
    template <typename T> static T* Registered() {
        auto& map = Services();
        auto it = map.find(typeid(T));
        return it == map.end() ? nullptr : static_cast<T*>(it->second);
    }
    static std::unordered_map<std::type_index, void*>& Services();
};

} // namespace foundation
