/*
 * Holds the trophy badge art: for each month a set of pictures, one per tier, and the matching
 * text keys. Load reads the file and hands the document to FromJson, which joins the shared tier
 * frames with each month's own emblem. The lookups take a tier and a month, fall back to a common
 * badge for a month without its own, and answer out-of-range tiers with an empty result. Sprites
 * are drawn only when a month's badge is first asked for.
 */
#include "screens/badges/BadgeContainerScriptable.h"

#include <fmt/format.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "screens/badges/VectorArtJson.h"

namespace screens {

namespace {
constexpr const char* kTag = "Badges";

// An entry that is not a string becomes an empty text instead of being dropped, because the
// position in the list is the tier number and later entries must not move up.
std::vector<std::string> Texts(const core::Json& record, const char* name) {
    std::vector<std::string> texts;
    const auto it = record.find(name);
    if (it == record.end() || !it->is_array()) return texts;
    for (const auto& text : *it)
        texts.push_back(text.is_string() ? text.get<std::string>() : std::string());
    return texts;
}

// Each tier's frame with the emblem on top.
std::shared_ptr<BadgeScriptable> ReadBadge(const core::Json& record, int month,
                                           const std::vector<std::vector<engine::VectorShape>>& tiers,
                                           int pixelSize, const std::string& context) {
    const auto emblemJson = record.find("emblem");
    const auto emblem =
        emblemJson != record.end() ? ReadVectorShapes(*emblemJson, context + ".emblem") : std::vector<engine::VectorShape>{};
    // One picture per tier, in tier order. With three frames of 2 shapes and an emblem of 4, this
    // gives three pictures of 6 shapes each, the frame's shapes first.
    std::vector<engine::VectorPicture> pictures;
    for (const auto& frame : tiers) {
        engine::VectorPicture picture;
        picture.shapes = frame;
        picture.shapes.insert(picture.shapes.end(), emblem.begin(), emblem.end());
        pictures.push_back(std::move(picture));
    }
    return std::make_shared<BadgeScriptable>(month, std::move(pictures), Texts(record, "localizationIDs"), pixelSize);
}
} // namespace

BadgeScriptable::BadgeScriptable(int month, std::vector<engine::VectorPicture> pictures,
                                 std::vector<std::string> localizationIDs, int pixelSize)
    : month_(month), pictures_(std::move(pictures)), localizationIDs_(std::move(localizationIDs)),
      pixelSize_(pixelSize) {}

// Draws all tiers of the badge on the first call and keeps them. Differing sizes mean that the set
// is not complete, so it is cleared and built anew; a badge without tiers has 0 on both sides and
// returns the empty list. The reference points into this badge and is valid only while the badge
// lives.
const std::vector<std::shared_ptr<engine::Sprite>>& BadgeScriptable::BadgeSprites() const {
    if (sprites_.size() != pictures_.size()) {
        sprites_.clear();
        for (const auto& picture : pictures_) {
            auto sprite = engine::VectorPictureSprite(picture, pixelSize_);
            // The size before the push is the tier number, so the second sprite of month 5 is
            // named "Badge_5_1".
            sprite->name = fmt::format("Badge_{}_{}", month_, sprites_.size());
            sprites_.push_back(std::move(sprite));
        }
    }
    return sprites_;
}

BadgeContainerScriptable::BadgeContainerScriptable(std::vector<std::shared_ptr<BadgeScriptable>> badges,
                                                   std::shared_ptr<BadgeScriptable> fallback)
    : badges_(std::move(badges)), fallback_(std::move(fallback)) {}

// Both failures give an empty container instead of null, and its lookups then return no sprite and
// an empty text key.
std::shared_ptr<BadgeContainerScriptable> BadgeContainerScriptable::Load(const std::filesystem::path& contentDir) {
    const auto path = contentDir / kContentFile;
    const auto text = engine::Files::ReadText(path);
    if (!text) {
        core::Log::Error(fmt::format("{}: {} cannot be read; trophies show no badge art", kTag, path.string()));
        return std::make_shared<BadgeContainerScriptable>();
    }
    const auto parsed = core::ParseJson(*text);
    if (!parsed || !parsed.value->is_object()) {
        core::Log::Error(fmt::format("{}: {} is not a JSON object; trophies show no badge art", kTag, path.string()));
        return std::make_shared<BadgeContainerScriptable>();
    }
    return FromJson(*parsed.value);
}

// The pixel size and the tier frames are read first, because every badge, the fallback included,
// is built from them.
std::shared_ptr<BadgeContainerScriptable> BadgeContainerScriptable::FromJson(const core::Json& document) {
    int pixelSize = kDefaultPixelSize;
    if (const auto it = document.find("pixelSize"); it != document.end() && it->is_number_integer())
        pixelSize = std::clamp(it->get<int>(), 16, 1024);
    std::vector<std::vector<engine::VectorShape>> tiers;
    // A tier without a usable frame is read from a null JSON value and still takes its place in
    // the list, so the tiers after it keep their numbers.
    if (const auto it = document.find("tiers"); it != document.end() && it->is_array())
        for (std::size_t i = 0; i < it->size(); ++i)
            tiers.push_back(ReadVectorShapes((*it)[i].is_object() && (*it)[i].contains("frame") ? (*it)[i]["frame"]
                                                                                                : core::Json(),
                                             fmt::format("{}.tiers[{}].frame", kTag, i)));
    // Stays null when the document has no fallback object. Otherwise it is built with month 0,
    // which also shows in its sprite names.
    std::shared_ptr<BadgeScriptable> fallback;
    if (const auto it = document.find("fallback"); it != document.end() && it->is_object())
        fallback = ReadBadge(*it, 0, tiers, pixelSize, std::string(kTag) + ".fallback");
    std::vector<std::shared_ptr<BadgeScriptable>> badges;
    if (const auto it = document.find("badges"); it != document.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& record = (*it)[i];
            const auto context = fmt::format("{}.badges[{}]", kTag, i);
            // Only an object can be searched for a key, so other records get end() as a stand-by
            // value. The test below checks the record's type first and never reads through that
            // iterator.
            const auto month = record.is_object() ? record.find("month") : record.end();
            if (!record.is_object() || month == record.end() || !month->is_number_integer()) {
                core::Log::Warning(context + ": no month; the record is left out");
                continue;
            }
            badges.push_back(ReadBadge(record, month->get<int>(), tiers, pixelSize, context));
        }
    }
    return std::make_shared<BadgeContainerScriptable>(std::move(badges), std::move(fallback));
}

// The first badge with the month wins if the document lists it twice. The result may be null when
// there is no fallback either, and it points to a badge owned by this container, so it must not
// outlive it.
const BadgeScriptable* BadgeContainerScriptable::ForMonth(int month) const {
    for (const auto& badge : badges_)
        if (badge && badge->Month() == month) return badge.get();
    return fallback_.get();
}

// With three tiers, tiers 0 to 2 give a sprite, and -1 or 3 gives null. The sign is tested before
// the cast to an unsigned index.
std::shared_ptr<engine::Sprite> BadgeContainerScriptable::GetBadgeSprite(int tier, int month) const {
    const auto* badge = ForMonth(month);
    if (!badge || tier < 0) return nullptr;
    const auto& sprites = badge->BadgeSprites();
    return tier < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(tier)] : nullptr;
}

// The limit here is the badge's own list of keys, not its number of sprites. With three tiers but
// two keys, tier 2 has a sprite and an empty key.
std::string BadgeContainerScriptable::GetBadgeLocalizationID(int tier, int month) const {
    const auto* badge = ForMonth(month);
    if (!badge || tier < 0 || tier >= static_cast<int>(badge->LocalizationIDs().size())) return {};
    return badge->LocalizationIDs()[static_cast<std::size_t>(tier)];
}

} // namespace screens
