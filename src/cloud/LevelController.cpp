/*
 * Loads a level set from a JSON file under the content folder and publishes it through the
 * reactive property level_. FetchLevelData checks the key, reads the file, hands the document to
 * Parse and only then replaces the held set. A failure at any of these steps logs an error and
 * returns the set held so far, which is the empty one from the constructor until a load succeeds.
 */
#include "cloud/LevelController.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace cloud {

namespace {
// A level-set key names a file: letters, digits, '-' and '_' only.
bool IsSafeKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    // Dots and slashes fail this test, so a key such as "../x" cannot step out of the levels
    // folder.
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}
} // namespace

LevelController::LevelController(std::shared_ptr<foundation::ContentFolder> content)
    : folder_(content ? content->path / "cloud" / "levels" : std::filesystem::path()),
      level_(std::make_shared<level::LevelData>()) {}

std::optional<level::LevelData> LevelController::Parse(const core::Json& document) {
    if (!document.is_object()) return std::nullopt;
    level::LevelData data;
    for (auto it = document.begin(); it != document.end(); ++it) {
        // One member that is not an object rejects the whole document, so callers do not get a
        // partly read set.
        if (!it->is_object()) return std::nullopt;
        data.Levels.push_back(std::make_shared<level::LevelBase>(it.key(), *it));
    }
    std::stable_sort(data.Levels.begin(), data.Levels.end(),
                     [](const auto& a, const auto& b) { return a->Order < b->Order; });
    return data;
}

core::Task<std::shared_ptr<level::LevelData>> LevelController::FetchLevelData(std::string key, bool force) {
    // Once a set is loaded the key is not looked at: a call with another key gets the held set
    // unless force is true.
    if (loaded_ && !force) co_return level_.Value();
    if (!IsSafeKey(key)) {
        core::Log::ErrorF("LevelController: the level-set key '{}' cannot name a level set; no levels loaded",
                          key.size() > 64 ? key.substr(0, 64) : key);
        co_return level_.Value();
    }
    const auto path = folder_ / (key + ".json");
    const auto text = engine::Files::ReadText(path);
    if (!text) {
        core::Log::ErrorF("LevelController: the level set {} could not be read; no levels loaded",
                          path.string());
        co_return level_.Value();
    }
    const auto parsed = core::ParseJson(*text);
    std::optional<level::LevelData> data = parsed ? Parse(*parsed.value) : std::nullopt;
    if (!data) {
        core::Log::ErrorF("LevelController: the level set {} is not a level-set document; no levels loaded",
                          path.string());
        co_return level_.Value();
    }
    loaded_ = true;
    level_.SetValueAndForceNotify(std::make_shared<level::LevelData>(std::move(*data)));
    co_return level_.Value();
}

} // namespace cloud
