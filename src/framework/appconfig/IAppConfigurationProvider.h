#pragma once
// The remote configuration as the framework reads it: one JSON object whose members are configuration
// names, each holding one record's JSON value. The dictionary is replaced whole by every fetch or cache
// read and never edited in place; OnConfigSet fires after each initialization.
//
// Typed lookups build on two primitives (the dictionary and the lookup warning), so a record type only
// needs a ReadJson(const core::JsonReader&, T&) next to it (see core/json/JsonReader.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/events/Event.h"
#include "core/json/Json.h"
#include "core/json/JsonReader.h"

namespace framework {

// Where the current configuration came from. This service never enters `Built`.
enum class AppConfigStatus : std::int32_t { None = 0, Built = 1, Cached = 2, Fetched = 3 };

inline const char* ToString(AppConfigStatus status) {
    switch (status) {
    case AppConfigStatus::None:
        return "None";
    case AppConfigStatus::Built:
        return "Built";
    case AppConfigStatus::Cached:
        return "Cached";
    case AppConfigStatus::Fetched:
        return "Fetched";
    }
    return "None";
}

class IAppConfigurationProvider {
public:
    virtual ~IAppConfigurationProvider() = default;

    virtual AppConfigStatus CurrentAppConfigStatus() const = 0;
    virtual std::int32_t ConfigHash() const = 0;
    virtual bool IsReady() const = 0;
    // An integer that identifies the current dictionary object (not its contents): it changes whenever
    // the dictionary is replaced; 0 while there is none.
    virtual std::int32_t GetConfigsHashcode() const = 0;
    virtual core::Event<>& OnConfigSet() = 0;

    // The current dictionary (a JSON object), or null before the first initialization.
    virtual std::shared_ptr<const core::Json> Configs() const = 0;
    // Where the typed lookups send their warnings (the service's tagged log).
    virtual void LogConfigWarning(std::string_view message) const = 0;

    // Fills the existing `overrideTo` with the members present in the entry `configName`.
    template <typename T> void GetConfig(const std::string& configName, T& overrideTo) const;
    // A new T from its defaults and then the entry `configName`; nothing when that fails.
    template <typename T> std::optional<T> GetConfig(const std::string& configName) const;
    // The raw entry when it is exactly of type T: std::int64_t for whole numbers, double for fractions,
    // std::string, bool, or core::Json for any value. No conversion: an int asks in vain.
    template <typename T> bool TryGetValue(const std::string& key, T& result) const;

private:
    // The entry's text form: a JSON text entry gives its own characters, any other entry its JSON text.
    std::optional<std::string> EntryText(const std::string& configName) const;
};

// ---- template members

inline std::optional<std::string> IAppConfigurationProvider::EntryText(const std::string& configName) const {
    auto configs = Configs();
    if (!configs) {
        LogConfigWarning("Config dictionary is null when trying to get config '" + configName + "'");
        return std::nullopt;
    }
    auto it = configs->find(configName);
    if (it == configs->end()) {
        LogConfigWarning("Config '" + configName + "' not found in dictionary");
        return std::nullopt;
    }
    if (it->is_string()) return it->get<std::string>();
    return core::WriteJson(*it);
}

template <typename T>
std::optional<T> IAppConfigurationProvider::GetConfig(const std::string& configName) const {
    auto text = EntryText(configName);
    if (!text) return std::nullopt;
    auto parsed = core::ParseJson(*text);
    if (!parsed) {
        LogConfigWarning("Error deserializing object for config '" + configName + "': not JSON (at byte " +
                         std::to_string(parsed.errorByte) + ")");
        return std::nullopt;
    }
    if (!parsed.value->is_object()) {
        LogConfigWarning("Error deserializing object for config '" + configName + "': the entry is " +
                         core::JsonTypeName(*parsed.value) + ", not an object");
        return std::nullopt;
    }
    T record{};
    core::Populate(*parsed.value, record, configName);
    return record;
}

template <typename T>
void IAppConfigurationProvider::GetConfig(const std::string& configName, T& overrideTo) const {
    auto text = EntryText(configName);
    if (!text) return;
    auto parsed = core::ParseJson(*text);
    if (!parsed) {
        LogConfigWarning("Error populating object for config '" + configName + "': not JSON (at byte " +
                         std::to_string(parsed.errorByte) + ")");
        return;
    }
    if (!parsed.value->is_object()) {
        LogConfigWarning("Error populating object for config '" + configName + "': the entry is " +
                         core::JsonTypeName(*parsed.value) + ", not an object");
        return;
    }
    core::Populate(*parsed.value, overrideTo, configName);
}

template <typename T> bool IAppConfigurationProvider::TryGetValue(const std::string& key, T& result) const {
    result = T{};
    auto configs = Configs();
    if (!configs) {
        LogConfigWarning("Config dictionary is null in TryGetValue");
        return false;
    }
    auto it = configs->find(key);
    if (it == configs->end()) return false;
    const core::Json& value = *it;
    if constexpr (std::is_same_v<T, core::Json>) {
        result = value;
        return true;
    } else {
        bool matches = false;
        if constexpr (std::is_same_v<T, std::int64_t>) {
            matches = value.is_number_integer() &&
                      !(value.is_number_unsigned() &&
                        value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX));
            if (matches) result = value.get<std::int64_t>();
        } else if constexpr (std::is_same_v<T, double>) {
            matches = value.is_number_float();
            if (matches) result = value.get<double>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            matches = value.is_string();
            if (matches) result = value.get<std::string>();
        } else if constexpr (std::is_same_v<T, bool>) {
            matches = value.is_boolean();
            if (matches) result = value.get<bool>();
        }
        if (!matches) {
            LogConfigWarning("Error casting value for key '" + key + "': the value is " +
                             core::JsonTypeName(value) + ", which is not the type asked for");
        }
        return matches;
    }
}

} // namespace framework
