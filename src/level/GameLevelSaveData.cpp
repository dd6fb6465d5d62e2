/*
 * Converts a level's saved game to JSON text and back. The writer puts out the members in a fixed
 * order, with null for absent details or found indices. The reader goes through small checked
 * helpers: a missing or null member keeps its default, while a member of the wrong type throws, so
 * a malformed record is refused as a whole and not half restored.
 */
#include "level/GameLevelSaveData.h"

#include <stdexcept>

#include "core/log/Log.h"
#include "level/LevelText.h"

namespace level {

namespace {

std::int32_t Int(const core::Json& j, const char* what) {
    // A number written with a fraction, such as 3.0, is refused as well, not rounded.
    if (!j.is_number_integer()) throw std::runtime_error(std::string(what) + " is not an integer");
    return j.get<std::int32_t>();
}

bool Bool(const core::Json& j, const char* what) {
    if (!j.is_boolean()) throw std::runtime_error(std::string(what) + " is not a bool");
    return j.get<bool>();
}

const core::Json* Member(const core::Json& j, const char* key) {
    auto it = j.find(key);
    // Treats a missing key and an explicit null alike, so callers test one pointer and leave the
    // default in place.
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
}

// Hands back the same reference after the check, so a range-for can use the call directly without
// copying the list.
const core::Json& Array(const core::Json& j, const char* what) {
    if (!j.is_array()) throw std::runtime_error(std::string(what) + " is not a list");
    return j;
}

} // namespace

GameLevelSaveData::GameLevelSaveData(std::shared_ptr<LevelDetails> level) : levelDetails(std::move(level)) {
    if (!levelDetails) core::Log::Info("LevelSaveSystem: GameLevelSaveData Level is Null!");
}

bool GameLevelSaveData::RecordKeyboardLetter(const TileDefinition& tile) {
    // An earlier entry that is not Correct does not block: a letter recorded twice as WrongPlace
    // and then as Correct has three entries, and a fourth is refused.
    for (const auto& k : keyboardTileDefinitions)
        if (k.character == tile.character && k.status == TileStatus::Correct) return false;
    keyboardTileDefinitions.push_back(tile);
    return true;
}

std::string GameLevelSaveData::ToJsonText() const {
    core::Json j = core::Json::object();
    // Each such reference into j is finished with before the next member is added, because an
    // object that keeps insertion order may move its members as it grows.
    auto& board = j["boardTileDefinitions"] = core::Json::array();
    for (const auto& row : boardTileDefinitions) {
        core::Json r = core::Json::array();
        for (const auto& t : row)
            r.push_back(ToJson(t));
        board.push_back(std::move(r));
    }
    auto& keys = j["keyboardTileDefinitions"] = core::Json::array();
    for (const auto& t : keyboardTileDefinitions)
        keys.push_back(ToJson(t));
    auto& items = j["collectionItemDetails"] = core::Json::array();
    for (const auto& c : collectionItemDetails)
        items.push_back({{"currentCount", c.currentCount},
                         {"maxCount", c.maxCount},
                         {"isCollected", c.isCollected},
                         {"tileIndex", c.tileIndex}});
    j["levelDetails"] = levelDetails ? ToJson(*levelDetails) : core::Json(nullptr);
    j["secondChanceShowed"] = secondChanceShowed;
    j["limitRow"] = limitRow;
    // An unset list is written as null and an empty one as [], and the reader keeps the two apart.
    if (hardLevelFoundIndicies) {
        auto& found = j["hardLevelFoundIndicies"] = core::Json::array();
        for (const auto& f : *hardLevelFoundIndicies)
            found.push_back(
                {{"letter", ToUtf8(std::u16string(1, f.letter))}, {"index", f.index}, {"state", f.state}});
    } else {
        j["hardLevelFoundIndicies"] = nullptr;
    }
    return core::WriteJson(j);
}

std::shared_ptr<GameLevelSaveData> GameLevelSaveData::FromJsonText(const std::string& text) {
    // Empty text means no saved game and gives null; text that is present but malformed throws
    // instead.
    if (text.empty()) return nullptr;
    auto parsed = core::ParseJson(text);
    if (!parsed) throw std::runtime_error("the saved game is not valid JSON");
    const auto& j = *parsed.value;
    if (!j.is_object()) throw std::runtime_error("the saved game is not an object");
    // Starts without details, which the constructor logs; they are filled in below if the text has
    // them.
    auto record = std::make_shared<GameLevelSaveData>(nullptr);
    if (auto* m = Member(j, "boardTileDefinitions")) {
        for (const auto& row : Array(*m, "boardTileDefinitions")) {
            std::vector<TileDefinition> r;
            for (const auto& t : Array(row, "a board row"))
                r.push_back(TileFromJson(t));
            // The row is added once all its tiles have been read, and an empty row is kept, so row
            // positions survive a round trip.
            record->boardTileDefinitions.push_back(std::move(r));
        }
    }
    if (auto* m = Member(j, "keyboardTileDefinitions"))
        for (const auto& t : Array(*m, "keyboardTileDefinitions"))
            record->keyboardTileDefinitions.push_back(TileFromJson(t));
    if (auto* m = Member(j, "collectionItemDetails")) {
        for (const auto& c : Array(*m, "collectionItemDetails")) {
            if (!c.is_object()) throw std::runtime_error("a collectible is not an object");
            CollectionItemDetails d;
            if (auto* v = Member(c, "currentCount")) d.currentCount = Int(*v, "currentCount");
            if (auto* v = Member(c, "maxCount")) d.maxCount = Int(*v, "maxCount");
            if (auto* v = Member(c, "isCollected")) d.isCollected = Bool(*v, "isCollected");
            if (auto* v = Member(c, "tileIndex")) d.tileIndex = Int(*v, "tileIndex");
            record->collectionItemDetails.push_back(d);
        }
    }
    // Creates a separate details object: a level that should share it with the record has to take
    // this pointer.
    if (auto* m = Member(j, "levelDetails"))
        record->levelDetails = std::make_shared<LevelDetails>(LevelDetailsFromJson(*m));
    if (auto* m = Member(j, "secondChanceShowed"))
        record->secondChanceShowed = Bool(*m, "secondChanceShowed");
    if (auto* m = Member(j, "limitRow")) record->limitRow = Int(*m, "limitRow");
    if (auto* m = Member(j, "hardLevelFoundIndicies")) {
        std::vector<SavedFoundIndex> found;
        for (const auto& f : Array(*m, "hardLevelFoundIndicies")) {
            if (!f.is_object()) throw std::runtime_error("a found index is not an object");
            SavedFoundIndex s;
            if (auto* v = Member(f, "letter")) {
                if (!v->is_string()) throw std::runtime_error("a found letter is not a string");
                const auto letter = FromUtf8(v->get_ref<const std::string&>());
                // The size is in UTF-16 units, so an empty string fails, and so does a character
                // that needs a surrogate pair.
                if (letter.size() != 1) throw std::runtime_error("a found letter is not one letter");
                s.letter = letter[0];
            }
            if (auto* v = Member(f, "index")) s.index = Int(*v, "index");
            if (auto* v = Member(f, "state")) s.state = Int(*v, "state");
            found.push_back(s);
        }
        // Set even when the list is empty, which keeps [] distinct from null.
        record->hardLevelFoundIndicies = std::move(found);
    }
    return record;
}

} // namespace level
