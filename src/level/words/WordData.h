#pragma once
// The word data of one language: the dictionary of accepted guesses and the answer lists, grouped by
// letter count and cut into popularity sublists. Loaded from content/words/<lang>.json, whose member
// names are the field names below.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace level {

struct PopularitySublist {
    std::vector<std::u16string> words; // upper case
};

// One answer list, cut into consecutive slices in order of popularity.
struct TargetWords {
    std::string ID;
    std::vector<PopularitySublist> popularitySubLists;
};

struct TargetWordSet {
    std::int32_t letterCount = 0;
    std::vector<TargetWords> targetWords; // the first is the fallback
};

class WordData {
public:
    std::string language;
    std::vector<std::u16string> dictionary; // upper case
    std::vector<TargetWordSet> targetWordSets;
    std::int32_t popularitySublistLength = 500;

    // The first set of that letter count, or null.
    TargetWordSet* GetTargetWordSetsWithLetterCount(std::int32_t letterCount);
    const TargetWordSet* GetTargetWordSetsWithLetterCount(std::int32_t letterCount) const;
    // The first list with the id, else the set's first list; null only for a set without lists.
    static const TargetWords* GetTargetWordsByID(const TargetWordSet& targetWordSet, const std::string& id);
    // A random dictionary word of that length (engine random source); empty when there is none.
    std::u16string GetRandomWordWithLetter(std::int32_t letterCount) const;

    // Authoring operations: the content authors build and clean the data with them; the game never
    // calls them. A "text asset" is the text of a JSON array of words; null stands for a missing asset.
    void SetDictionary(const std::string* dictionaryData, std::int32_t letterCount, bool isAdditive);
    void SetTargetWord(const std::string* targetWordsData, std::int32_t letterCount, const std::string& id,
                       std::int32_t sublistLength);
    static std::vector<PopularitySublist> SplitWordsToSublists(const std::vector<std::u16string>& words,
                                                               std::int32_t sublistLength);
    void FilterBadWords(const std::string* badWordsData);
    void ShowUnmatchingWords() const;
    void RemoveUnmatchingWords();
    void FindWordOnWordLists(const std::u16string& word) const;
    std::vector<std::u16string> GetWordsFromDictionary(const std::vector<std::u16string>& words) const;
    void FilterLetters(std::int32_t letterCount);
    void FilterWordsWithPattern(const std::string& pattern);
    // Character folding: "I:ıí,S:ş" turns every ı and í into I and every ş into S, in every word.
    static void FilterList(const std::string& pattern, std::vector<std::u16string>& list);
};

// Reads word data from its JSON object: defaults first, then every member present. A member of the wrong
// shape keeps its default and logs one line.
WordData WordDataFromJson(const core::Json& json, const std::string& context = "WordData");
core::Json ToJson(const WordData& data);
// Reads a word data file. A missing, unreadable or malformed file logs one line and gives nothing.
std::optional<WordData> LoadWordData(const std::filesystem::path& path);

} // namespace level
