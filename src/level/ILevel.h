#pragma once
// A level for one play: its level-set entry, this play's details, the handler of its scene, and the
// score and booster counters of the play.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "level/LevelBase.h"
#include "level/LevelDetails.h"

namespace level {

class ILevel;
template <typename T> class ILevelHandler;

// Progress of a level load (0..1); may be empty.
using LoadProgress = std::function<void(float)>;

class ILevel {
public:
    virtual ~ILevel() = default;

    virtual const std::shared_ptr<level::LevelBase>& LevelBase() const = 0;
    virtual void SetLevelBase(std::shared_ptr<level::LevelBase> levelBase) = 0;
    virtual const std::shared_ptr<level::LevelDetails>& LevelDetails() const = 0;
    virtual void SetLevelDetails(std::shared_ptr<level::LevelDetails> details) = 0;
    // Null until the level scene's handler has registered, or once it is destroyed.
    virtual ILevelHandler<ILevel>* LevelHandler() const = 0;
    virtual void SetLevelHandler(ILevelHandler<ILevel>* handler) = 0;

    virtual void Init(ILevelHandler<ILevel>* levelHandler) = 0;
    virtual core::Task<bool> LoadLevel(bool hardLevel, LoadProgress progress) = 0;
    virtual core::Task<bool> UnloadLevel() = 0;

    virtual std::int32_t Score() const = 0;
    virtual void SetScore(std::int32_t score) = 0;
    virtual void SetAssistedTargetWord(const std::u16string& firstWord) = 0;
    virtual void SetAssistedTargetWordForHint(std::int32_t length) = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool didShowAds() const = 0;
    virtual void SetDidShowAds(bool value) = 0;

    std::int32_t UsedHintCountInLevel = 0;
    std::int32_t UsedArrowCountInLevel = 0;
    std::int32_t UsedHammerCountInLevel = 0;
    std::int32_t UsedTargetCountInLevel = 0;
    std::int32_t UsedSkipCountInLevel = 0;
};

} // namespace level
