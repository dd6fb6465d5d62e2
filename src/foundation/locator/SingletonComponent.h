#pragma once
// A scene component of which one instance exists at a time, made on demand. A second component of the
// same type destroys its own object at once. Used by the debug tooling only. The class-wide state
// belongs to the process context.
#include <mutex>
#include <string>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/Korvel.h"

namespace foundation {

template <typename T> class SingletonComponent : public engine::Component {
public:
    static T* Instance() {
        if (State().isShuttingDown) {
            core::Log::Warning("[Singleton] Instance '" + Korvel::ShortName<T>() +
                               "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(State().lock);
        auto& s = State();
        if (s.instance == nullptr) {
            if (T* existing = engine::Object::FindObjectOfType<T>()) {
                s.instance = existing;
            } else {
                // The new component's creation step makes it the instance and runs Init().
                auto& object = engine::GameObject::Create(Korvel::ShortName<T>() + " (Singleton)");
                object.template AddComponent<T>();
                return s.instance;
            }
        }
        if (!s.isInitialized) {
            s.isInitialized = true;
            static_cast<SingletonComponent*>(s.instance)->Init();
        }
        return s.instance;
    }

    static bool IsInitialized() { return State().isInitialized; }
    static bool HasInstance() { return State().instance != nullptr && !State().isShuttingDown; }
    static bool IsShuttingDown() { return State().isShuttingDown; }

    // With `dontDestroyOnLoad`, the instance's object survives scene loads.
    static T* Instantiate(bool dontDestroyOnLoad) {
        auto& s = State();
        if (dontDestroyOnLoad && s.instance != nullptr && !s.isShuttingDown)
            engine::Object::DontDestroyOnLoad(s.instance->gameObject());
        return Instance();
    }

protected:
    virtual void Init() {}
    virtual void DeInit() {}

    void Awake() override {
        auto& s = State();
        T* self = static_cast<T*>(this);
        if (s.instance == nullptr) {
            s.instance = self;
        } else if (s.instance != self) {
            core::Log::Error("Another instance of " + Korvel::ShortName<T>() +
                             " already exists! Destroying self...");
            engine::Object::DestroyImmediate(gameObject());
            return;
        }
        if (!s.isInitialized) {
            s.isInitialized = true;
            Init();
        }
    }

    void OnDestroy() override {
        auto& s = State();
        if (s.instance != static_cast<T*>(this)) return;
        s.isShuttingDown = true;
        s.isInitialized = false;
        DeInit();
        s.instance = nullptr;
    }

    void OnApplicationQuit() override {
        State().isShuttingDown = true;
        State().isInitialized = false;
    }

private:
    struct ClassState {
        T* instance = nullptr;
        bool isInitialized = false;
        bool isShuttingDown = false;
        std::recursive_mutex lock; // Init() may ask for the instance again
    };
    static ClassState& State() { return core::ProcessContext::Current().Get<ClassState>(); }
};

} // namespace foundation
