#pragma once
// The level progression record that travels through the analytics facade, and its level form.
#include <cstdint>
#include <string>

#include "core/json/Json.h"

namespace framework::analytics {

class ProgressionEvent {
public:
    virtual ~ProgressionEvent() = default;

    std::string Progression01;
    std::string Progression02;
    // A start or end type name; empty when there is none.
    std::string ProgressionType;
    float duration = 0.0f; // seconds
    std::int32_t attempt = 1;

    // An object: parameter names to values, in the order they were added.
    const core::Json& EventParams() const { return eventParams_; }

    // A null value adds nothing; an existing name is replaced only with `overrideExisting`.
    void AddParam(const std::string& name, const core::Json& value, bool overrideExisting);
    void AddParams(const core::Json& params, bool overrideExisting);
    bool HasParam(const std::string& name) const;

protected:
    void SetEventParams(core::Json params) { eventParams_ = std::move(params); }

private:
    core::Json eventParams_ = core::Json::object();
};

// The record of every level start and end.
class GameEvent : public ProgressionEvent {
public:
    GameEvent(std::int32_t levelIndex, std::string levelId)
        : levelIndex_(levelIndex), levelId_(std::move(levelId)) {}

    std::int32_t LevelIndex() const { return levelIndex_; }
    const std::string& LevelId() const { return levelId_; }

private:
    std::int32_t levelIndex_;
    std::string levelId_;
};

} // namespace framework::analytics
