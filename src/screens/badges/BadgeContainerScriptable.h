#pragma once
// The monthly badge art of the daily challenge's trophies: one record per calendar month with a
// picture and a text key per trophy tier (0, 1, 2), and a fallback for a month without a record.
// Every screen that shows a trophy takes its picture and name here: the first record of the month,
// else the fallback. Pictures are vector art from content/badges/Badges.json, each tier's frame under
// the month's emblem, drawn the first time they are asked for.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/VectorPicture.h"

namespace screens {

class BadgeScriptable {
public:
    BadgeScriptable(int month, std::vector<engine::VectorPicture> pictures, std::vector<std::string> localizationIDs,
                    int pixelSize);

    int Month() const { return month_; }
    const std::vector<std::string>& LocalizationIDs() const { return localizationIDs_; }
    // One per tier; drawn on first use.
    const std::vector<std::shared_ptr<engine::Sprite>>& BadgeSprites() const;

private:
    int month_;
    std::vector<engine::VectorPicture> pictures_;
    std::vector<std::string> localizationIDs_;
    int pixelSize_;
    mutable std::vector<std::shared_ptr<engine::Sprite>> sprites_;
};

class BadgeContainerScriptable {
public:
    static constexpr const char* kContentFile = "badges/Badges.json";
    static constexpr int kDefaultPixelSize = 192;

    BadgeContainerScriptable() = default;
    BadgeContainerScriptable(std::vector<std::shared_ptr<BadgeScriptable>> badges,
                             std::shared_ptr<BadgeScriptable> fallback);

    // content/badges/Badges.json under `contentDir`; a file that is missing or cannot be read gives an
    // empty container (every lookup answers none) and a log line.
    static std::shared_ptr<BadgeContainerScriptable> Load(const std::filesystem::path& contentDir);
    static std::shared_ptr<BadgeContainerScriptable> FromJson(const core::Json& document);

    const std::vector<std::shared_ptr<BadgeScriptable>>& Badges() const { return badges_; }
    const std::shared_ptr<BadgeScriptable>& Fallback() const { return fallback_; }

    // The record of `month` (1 to 12): the first with that month, else the fallback (none without one).
    const BadgeScriptable* ForMonth(int month) const;
    // Tier 0 to 2 of that month's record; none when it has no such tier.
    std::shared_ptr<engine::Sprite> GetBadgeSprite(int tier, int month) const;
    std::string GetBadgeLocalizationID(int tier, int month) const;

private:
    std::vector<std::shared_ptr<BadgeScriptable>> badges_;
    std::shared_ptr<BadgeScriptable> fallback_;
};

} // namespace screens
