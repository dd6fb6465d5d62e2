/*
 * Converts one language's words between JSON and WordData and answers lookups on the result.
 * LoadWordData tries the strict one-pass reader first; when that gives nothing, it parses a whole
 * document and WordDataFromJson picks out the members, leaving defaults for the rest. On that
 * second path the nested lists land in the Raw structs as UTF-8 and are then rebuilt with 16-bit
 * words. ToJson writes the same member names back. The set and list lookups return pointers into
 * the vectors, so adding or removing elements there can leave such a pointer dangling.
 */
#include "level/words/WordData.h"

#include "core/json/JsonMembers.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "foundation/utils/CollectionHelpers.h"
#include "level/LevelText.h"
#include "level/words/WordDataText.h"

namespace level {

namespace {

// The file's shape with UTF-8 texts; converted to the game's 16-bit words after reading.
struct RawSublist {
    std::vector<std::string> words;
};
struct RawTargetWords {
    std::string ID;
    std::vector<RawSublist> popularitySubLists;
};
struct RawTargetWordSet {
    std::int32_t letterCount = 0;
    std::vector<RawTargetWords> targetWords;
};

// The names in these tables have to agree with the ones ToJson writes and ReadPlainWordData
// accepts; a name changed only here would be missed on the general path while the plain path still
// took it.
constexpr auto kSublistMembers = core::JsonMembers(core::Member("words", &RawSublist::words));
constexpr auto kTargetWordsMembers =
    core::JsonMembers(core::Member("ID", &RawTargetWords::ID),
                      core::Member("popularitySubLists", &RawTargetWords::popularitySubLists));
constexpr auto kTargetWordSetMembers =
    core::JsonMembers(core::Member("letterCount", &RawTargetWordSet::letterCount),
                      core::Member("targetWords", &RawTargetWordSet::targetWords));

// These overloads are not called by name here: reading "targetWordSets" into a vector of raw sets
// reaches them through the element types, one nesting level after another.
void ReadJson(const core::JsonReader& reader, RawSublist& sublist) {
    core::ReadMembers(reader, sublist, kSublistMembers);
}
void ReadJson(const core::JsonReader& reader, RawTargetWords& words) {
    core::ReadMembers(reader, words, kTargetWordsMembers);
}
void ReadJson(const core::JsonReader& reader, RawTargetWordSet& set) {
    core::ReadMembers(reader, set, kTargetWordSetMembers);
}

// Converts one for one: order, duplicates and empty strings stay, so a slice keeps its popularity
// order.
std::vector<std::u16string> FromUtf8List(const std::vector<std::string>& words) {
    std::vector<std::u16string> out;
    out.reserve(words.size());
    for (const auto& w : words)
        out.push_back(FromUtf8(w));
    return out;
}

core::Json ToJsonList(const std::vector<std::u16string>& words) {
    core::Json array = core::Json::array();
    for (const auto& w : words)
        array.push_back(ToUtf8(w));
    return array;
}

} // namespace

// The pointer is mutable because SetTargetWord adds lists through it.
TargetWordSet* WordData::GetTargetWordSetsWithLetterCount(std::int32_t letterCount) {
    for (auto& set : targetWordSets)
        if (set.letterCount == letterCount) return &set;
    return nullptr;
}

const TargetWordSet* WordData::GetTargetWordSetsWithLetterCount(std::int32_t letterCount) const {
    // The overload called only reads, so casting const away changes nothing, and the result is
    // const again on return. This keeps the search in one place.
    return const_cast<WordData*>(this)->GetTargetWordSetsWithLetterCount(letterCount);
}

const TargetWords* WordData::GetTargetWordsByID(const TargetWordSet& targetWordSet, const std::string& id) {
    for (const auto& list : targetWordSet.targetWords)
        if (list.ID == id) return &list;
    // An unknown id falls back to the first list, so the order of the lists carries meaning. The
    // empty check comes first because front() on an empty vector is undefined.
    return targetWordSet.targetWords.empty() ? nullptr : &targetWordSet.targetWords.front();
}

std::u16string WordData::GetRandomWordWithLetter(std::int32_t letterCount) const {
    std::vector<std::u16string> words;
    // Length is counted in UTF-16 units. Each call scans the whole dictionary and copies the
    // matches, so the cost grows with the dictionary.
    for (const auto& w : dictionary)
        if (static_cast<std::int32_t>(w.size()) == letterCount) words.push_back(w);
    return foundation::GetRandom(words);
}

WordData WordDataFromJson(const core::Json& json, const std::string& context) {
    WordData data;
    // The caller gets a default WordData here, with no words and a sublist length of 500, and not
    // a failure; LoadWordData therefore refuses non-objects before calling.
    if (!json.is_object()) {
        core::Log::WarningF("{}: word data is not a JSON object ({})", context, core::JsonTypeName(json));
        return data;
    }
    const core::JsonReader reader(json, context);
    reader.Read("language", data.language);
    std::vector<std::string> dictionary;
    // Read into a UTF-8 list first, since the field holds 16-bit words; a failed read leaves the
    // field empty.
    if (reader.Read("dictionary", dictionary)) data.dictionary = FromUtf8List(dictionary);
    std::vector<RawTargetWordSet> sets;
    if (reader.Read("targetWordSets", sets)) {
        for (const auto& raw : sets) {
            TargetWordSet set;
            set.letterCount = raw.letterCount;
            for (const auto& rawList : raw.targetWords) {
                TargetWords list;
                list.ID = rawList.ID;
                for (const auto& rawSublist : rawList.popularitySubLists)
                    list.popularitySubLists.push_back({FromUtf8List(rawSublist.words)});
                set.targetWords.push_back(std::move(list));
            }
            data.targetWordSets.push_back(std::move(set));
        }
    }
    reader.Read("popularitySublistLength", data.popularitySublistLength);
    return data;
}

core::Json ToJson(const WordData& data) {
    core::Json json = core::Json::object();
    json["language"] = data.language;
    json["dictionary"] = ToJsonList(data.dictionary);
    core::Json sets = core::Json::array();
    for (const auto& set : data.targetWordSets) {
        core::Json lists = core::Json::array();
        for (const auto& list : set.targetWords) {
            core::Json sublists = core::Json::array();
            // A braced list of pairs that begin with a string becomes a JSON object, so this
            // appends {"words": [...]} and not a nested array.
            for (const auto& sublist : list.popularitySubLists)
                sublists.push_back({{"words", ToJsonList(sublist.words)}});
            lists.push_back({{"ID", list.ID}, {"popularitySubLists", std::move(sublists)}});
        }
        sets.push_back({{"letterCount", set.letterCount}, {"targetWords", std::move(lists)}});
    }
    json["targetWordSets"] = std::move(sets);
    json["popularitySublistLength"] = data.popularitySublistLength;
    return json;
}

std::optional<WordData> LoadWordData(const std::filesystem::path& path) {
    const auto text = engine::Files::ReadText(path);
    if (!text) {
        core::Log::ErrorF("Word data {} could not be read", path.string());
        return std::nullopt;
    }
    // Nothing from the plain reader is no error yet: the text may be valid JSON of a slightly
    // different shape, so the same text is parsed again below.
    if (auto plain = ReadPlainWordData(*text)) return plain;
    // An odd file: the general reader keeps defaults where it must and says why.
    auto parsed = core::ParseJson(*text);
    if (!parsed) {
        core::Log::ErrorF("Word data {} is not valid JSON (byte {})", path.string(), parsed.errorByte);
        return std::nullopt;
    }
    // A list or a bare number is valid JSON too; without this check it would come back as empty
    // word data and look like a successful load.
    if (!parsed.value->is_object()) {
        core::Log::ErrorF("Word data {} is not a JSON object", path.string());
        return std::nullopt;
    }
    return WordDataFromJson(*parsed.value, path.filename().string());
}

} // namespace level
