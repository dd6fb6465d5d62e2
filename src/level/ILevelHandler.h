#pragma once
// The handler of the level being played, as the level service, boosters, hints and the settings
// popup reach it. Everyone holds it as ILevelHandler<ILevel>; a handler of level class T also takes
// its level as T.
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/Event.h"
#include "level/ILevel.h"

namespace engine {
class GameObject;
}

namespace level {

template <> class ILevelHandler<ILevel> {
public:
    virtual ~ILevelHandler() = default;

    core::Event<int, ILevelHandler<ILevel>*> OnLevelStart;
    core::Event<int, ILevelHandler<ILevel>*, bool> OnLevelComplete;
    core::Event<int, ILevelHandler<ILevel>*> OnLevelSkip;
    core::Event<int, ILevelHandler<ILevel>*> OnLevelQuit;

    virtual engine::GameObject& HandlerGameObject() = 0;
    virtual std::shared_ptr<ILevel> LevelAny() const = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsComplete() const = 0;
    // Binds the handler to its level; a level of another class is a programming error (throws).
    virtual void Initialize(std::shared_ptr<ILevel> level) = 0;
    virtual void StartLevel() = 0;
    virtual void CompleteLevel(bool isSuccessFull) = 0;
    virtual void SkipLevel() = 0;
    virtual void QuitLevel() = 0;
    virtual std::int32_t CurrentStep() const = 0;
    virtual bool HasSavedGameData() const = 0;
    virtual const std::string& GameRoundId() const = 0;
    virtual std::int32_t TryCount() const = 0;
    virtual void OverwriteTargetWord(const std::u16string& targetWord) = 0;
    virtual std::string GetBoosterStringForLevel() const = 0;
    virtual std::string GetBoosterStringForAvailable() const = 0;
    virtual void SetTargetWord() = 0;
};

template <typename T> class ILevelHandler : public ILevelHandler<ILevel> {
public:
    virtual const std::shared_ptr<T>& Level() const = 0;
};

using IAnyLevelHandler = ILevelHandler<ILevel>;

} // namespace level
