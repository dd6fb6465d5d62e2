#pragma once
// The player's local game data: one in-memory store of typed values under text keys, persisted as the
// whole file "Save.dat" in the persistent data folder. The file is read once at construction and
// written on the first run, when the app goes to the background and when it quits; Set never writes.
//
// Writes replace the file atomically and keep the previous good file as "Save.dat.bak" (never the
// first run's empty file). A file that cannot be read is moved aside (never written over) and the
// backup is tried in its place.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/di/Lifecycle.h"
#include "foundation/application/IApplicationStateHandler.h"
#include "foundation/save/SaveData.h"

namespace foundation {

// Get<T> of a key that holds another kind of value.
class SaveTypeMismatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T>
concept SaveValueType = std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>>;

class SaveService : public IApplicationStateHandler, public core::IInitializable {
public:
    using SaveData = foundation::SaveData;

    static constexpr std::string_view SaveFileName = "Save";
    static constexpr std::string_view SaveExtension = ".dat";
    static constexpr std::string_view BackupExtension = ".bak";

    // Empty store, then Read.
    SaveService();

    // The persistent data folder, taken when the service was made.
    const std::string& SaveLocation() const { return saveLocation_; }
    std::string SaveFullPath() const;
    std::string BackupFullPath() const;

    // The stored value, or `defaultValue` when the key is empty or not stored. Throws
    // SaveTypeMismatchError when the key holds another kind; values are never converted.
    template <SaveValueType T> T Get(std::string_view key, const T& defaultValue) const;
    std::string Get(std::string_view key, const char* defaultValue) const {
        return Get<std::string>(key, std::string(defaultValue ? defaultValue : ""));
    }

    // Stores or replaces the value in memory. An empty key is refused ("Key is null or empty").
    template <SaveValueType T> void Set(std::string_view key, T value);
    // A null text is refused ("Value is null").
    void Set(std::string_view key, const char* value);

    bool Has(std::string_view key) const;
    void Delete(std::string_view key);

    // Whether the save file exists.
    bool HasSave() const;
    // Empties the store and deletes the file with its backup and any copies moved aside.
    void DeleteSave(bool loggingEnabled);

    void Read();
    // Whether the file now holds the store.
    bool Write();

    // The whole store (tests, debug options).
    const SaveData& Data() const { return saveData_; }

    void Initialize() override {}
    void OnGainedFocus() override {}
    void OnLostFocus() override { Write(); }
    void OnQuit() override { Write(); }

private:
    // Reads and parses one file; absent (after logging the reason) when it is unreadable.
    std::optional<SaveData> ReadFile(const std::string& path, std::string& text);
    void MoveAside(const std::string& path);

    std::string saveLocation_;
    SaveData saveData_;
    // The text of the last file known to be good (read or written by us). Absent when there is none, or
    // after DeleteSave.
    std::optional<std::string> lastGoodText_;
    // Whether the main file on disk holds that text (not so after a restore from the backup): only then
    // does it become the backup at the next write.
    bool mainIsLastGood_ = false;
};

extern template bool SaveService::Get<bool>(std::string_view, const bool&) const;
extern template std::int32_t SaveService::Get<std::int32_t>(std::string_view, const std::int32_t&) const;
extern template std::int64_t SaveService::Get<std::int64_t>(std::string_view, const std::int64_t&) const;
extern template float SaveService::Get<float>(std::string_view, const float&) const;
extern template double SaveService::Get<double>(std::string_view, const double&) const;
extern template std::string SaveService::Get<std::string>(std::string_view, const std::string&) const;
extern template std::vector<std::string>
SaveService::Get<std::vector<std::string>>(std::string_view, const std::vector<std::string>&) const;

extern template void SaveService::Set<bool>(std::string_view, bool);
extern template void SaveService::Set<std::int32_t>(std::string_view, std::int32_t);
extern template void SaveService::Set<std::int64_t>(std::string_view, std::int64_t);
extern template void SaveService::Set<float>(std::string_view, float);
extern template void SaveService::Set<double>(std::string_view, double);
extern template void SaveService::Set<std::string>(std::string_view, std::string);
extern template void SaveService::Set<std::vector<std::string>>(std::string_view, std::vector<std::string>);

} // namespace foundation
