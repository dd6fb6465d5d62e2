#pragma once
// The level progression record that travels through the analytics facade, its level form, and the
// running level timer.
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
    // The stored value as T, or T's default when the name is missing; a value of another type throws
    // (the JSON library's type error).
    template <typename T> T TryGetParam(const std::string& name) const {
        auto it = eventParams_.find(name);
        return it == eventParams_.end() ? T{} : it->template get<T>();
    }
    template <typename T> bool TryGetParam(const std::string& name, T& value) const {
        auto it = eventParams_.find(name);
        if (it == eventParams_.end() || it->is_null()) {
            value = T{};
            return false;
        }
        value = it->template get<T>();
        return true;
    }

    // The numeric parameters as 64-bit floats, and the others unchanged, each in parameter order.
    core::Json NumericEventParams() const;
    core::Json NonNumericEventParams() const;
    // The JSON array of {"key", "value"} items that the duration, the attempt and the numeric parameters
    // make, keys prefixed with the progression type; items of value 0 are left out.
    std::string ProgressionValue() const;
    // "Progression01: ... -- EventParams: ..." in lower case.
    virtual std::string ToString() const;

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

// One open level timer of the facade.
class CustomDuration {
public:
    CustomDuration(std::int32_t levelIndex, std::string levelId)
        : levelIndex(levelIndex), levelId(std::move(levelId)) {}

    std::int32_t levelIndex;
    std::string levelId;
    float duration = 0.0f;

    float Duration() const { return duration; }
    bool IsEqual(const CustomDuration& other) const {
        return levelIndex == other.levelIndex && levelId == other.levelId;
    }
    void Tick(float deltaSeconds) { duration += deltaSeconds; }
};

} // namespace framework::analytics
