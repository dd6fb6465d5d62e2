#pragma once
// The engine's key-value preferences: typed values (32-bit integer, float, text) under text keys, kept
// in one readable JSON file in a folder. The file is read on first use and written, atomically and
// owner-only, by Save. A file that cannot be read is moved aside and logged; the store then starts empty.
// Values are never logged: some are login tokens.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    explicit PreferenceStore(std::filesystem::path folder, std::string fileName = kFileName);

    bool HasKey(std::string_view key);
    // A key of another type gives the default.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last save. Returns false (and keeps the changes
    // for the next try) when the file could not be written.
    bool Save();

    std::vector<std::string> Keys();
    const std::filesystem::path& filePath() const { return path_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void EnsureLoaded();
    void Load();
    bool SetAsideUnreadable(const char* reason);
    std::string Serialize() const;

    std::mutex mutex_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::map<std::string, Value, std::less<>> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The file on disk could not be read and could not be moved aside either: it must not be replaced.
    bool blocked_ = false;
    bool folderMade_ = false;
};

} // namespace engine
