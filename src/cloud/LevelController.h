#pragma once
// The level set served from content/cloud/levels/<key>.json: one member per level id, each holding
// the level's "Order", "LevelType", "LetterCount", "IsAssisted", "AssistedPercent" and "MaxStep".
#include <filesystem>
#include <memory>
#include <optional>

#include "cloud/ILevelController.h"
#include "core/di/Inject.h"
#include "core/json/Json.h"
#include "foundation/root/ContentFolder.h"

namespace cloud {

class LevelController final : public ILevelController {
public:
    using Inject = core::Deps<core::Optional<foundation::ContentFolder>>;
    explicit LevelController(std::shared_ptr<foundation::ContentFolder> content);

    core::ReactiveProperty<std::shared_ptr<level::LevelData>>& Level() override { return level_; }
    core::Task<std::shared_ptr<level::LevelData>> FetchLevelData(std::string key, bool force) override;

    // The level set of a level-set document, sorted by Order (levels of equal Order keep their
    // document order); nothing when the document is not an object of objects.
    static std::optional<level::LevelData> Parse(const core::Json& document);

private:
    std::filesystem::path folder_;
    core::ReactiveProperty<std::shared_ptr<level::LevelData>> level_;
    bool loaded_ = false;
};

} // namespace cloud
