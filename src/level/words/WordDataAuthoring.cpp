// The authoring operations on word data. The game never calls them; tools and tests do.
#include <algorithm>

#include <fmt/format.h>

#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "level/LevelText.h"
#include "level/words/WordData.h"

namespace level {

namespace {

// The words of a text asset (a JSON array of strings); nothing when it cannot be read.
std::optional<std::vector<std::u16string>> ReadWordArray(const std::string& text, std::string_view what) {
    // Reads everything before returning anything, so callers can change their data after a success
    // and leave it alone on nullopt.
    auto parsed = core::ParseJson(text);
    if (!parsed) {
        core::Log::ErrorF("{} is not valid JSON (byte {})", what, parsed.errorByte);
        return std::nullopt;
    }
    std::vector<std::string> words;
    if (!core::ReadJsonValue(*parsed.value, words, what)) return std::nullopt;
    std::vector<std::u16string> out;
    out.reserve(words.size());
    for (const auto& w : words)
        out.push_back(FromUtf8(w));
    return out;
}

// Exact comparison by linear search. The filters below call it once per word, so their cost is the
// product of both list sizes.
bool Contains(const std::vector<std::u16string>& list, const std::u16string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Visits only the first set, whatever its letter count; the sets behind it are not touched by the
// operations built on this.
template <typename F> void ForEachSublistOfFirstSet(std::vector<TargetWordSet>& sets, F f) {
    if (sets.empty()) return;
    for (auto& list : sets.front().targetWords)
        for (auto& sublist : list.popularitySubLists)
            f(sublist);
}

} // namespace

void WordData::SetDictionary(const std::string* dictionaryData, std::int32_t letterCount, bool isAdditive) {
    // A missing or unreadable file leaves the dictionary as it was rather than empty.
    if (dictionaryData == nullptr) {
        core::Log::Warning("Dictionary Data is Empty ! Please attach an JSON !");
        return;
    }
    const auto words = ReadWordArray(*dictionaryData, "dictionaryData");
    if (!words) return;
    // Happens only after the text was read. With isAdditive the new words go behind the old ones,
    // and words already present are added again.
    if (!isAdditive) dictionary.clear();
    for (const auto& w : *words)
        if (static_cast<std::int32_t>(w.size()) == letterCount) dictionary.push_back(ToUpperInvariant(w));
}

// Replaces or adds one answer list: read the words, find or create the set, keep words of the
// right length, cut them into slices, then store them under the id.
void WordData::SetTargetWord(const std::string* targetWordsData, std::int32_t letterCount,
                             const std::string& id, std::int32_t sublistLength) {
    if (targetWordsData == nullptr) {
        core::Log::Warning("Target Words Data  is Empty ! Please attach an JSON !");
        return;
    }
    const auto words = ReadWordArray(*targetWordsData, "targetWordsData");
    if (!words) return;
    TargetWordSet* set = GetTargetWordSetsWithLetterCount(letterCount);
    if (set == nullptr) {
        // Growing the vector can move the sets, so the pointer is taken from back() afterwards. A
        // new set goes last and leaves the first set, which the filters work on, in its place.
        targetWordSets.push_back(TargetWordSet{letterCount, {}});
        set = &targetWordSets.back();
    }
    std::vector<std::u16string> kept;
    for (const auto& w : *words) {
        // Measured after upper-casing, so the length that is checked is the length that is stored.
        auto upper = ToUpperInvariant(w);
        if (static_cast<std::int32_t>(upper.size()) == letterCount) kept.push_back(std::move(upper));
    }
    auto sublists = SplitWordsToSublists(kept, sublistLength);
    // A list with this id is replaced where it stands, so the set's fallback stays the first list.
    // Only the first match changes; an unknown id is appended.
    for (auto& list : set->targetWords) {
        if (list.ID == id) {
            list.popularitySubLists = std::move(sublists);
            return;
        }
    }
    set->targetWords.push_back(TargetWords{id, std::move(sublists)});
}

// Cuts the words in their given order: 1200 words with a length of 500 give slices of 500, 500 and
// 200. No words give no slices, and a length of 0 gives one slice of 1200.
std::vector<PopularitySublist> WordData::SplitWordsToSublists(const std::vector<std::u16string>& words,
                                                              std::int32_t sublistLength) {
    std::vector<PopularitySublist> sublists;
    // A length below 1 would never advance; one slice holds everything then.
    const std::size_t length =
        sublistLength > 0 ? static_cast<std::size_t>(sublistLength) : std::max<std::size_t>(words.size(), 1);
    for (std::size_t start = 0; start < words.size(); start += length) {
        // The last slice may be short; without the min its end would pass the end of the vector.
        const std::size_t end = std::min(words.size(), start + length);
        sublists.push_back({std::vector<std::u16string>(words.begin() + static_cast<std::ptrdiff_t>(start),
                                                        words.begin() + static_cast<std::ptrdiff_t>(end))});
    }
    return sublists;
}

// The match is exact and the asset's words are not upper-cased here, so they must be written as in
// the answer lists. Slices shrink in place and are not cut again, so they can end up uneven or
// empty.
void WordData::FilterBadWords(const std::string* badWordsData) {
    if (badWordsData == nullptr) return;
    const auto bad = ReadWordArray(*badWordsData, "badWordsData");
    if (!bad) return;
    ForEachSublistOfFirstSet(targetWordSets, [&](PopularitySublist& sublist) {
        std::erase_if(sublist.words, [&](const std::u16string& w) {
            if (!Contains(*bad, w)) return false;
            core::Log::Error(ToUtf8(w) + " Removed from dictionary!");
            return true;
        });
    });
}

// Applies the same test as RemoveUnmatchingWords but only logs. It has its own loops because the
// helper takes a mutable vector.
void WordData::ShowUnmatchingWords() const {
    if (targetWordSets.empty()) return;
    for (const auto& list : targetWordSets.front().targetWords)
        for (const auto& sublist : list.popularitySubLists)
            for (const auto& w : sublist.words)
                if (!Contains(dictionary, w)) core::Log::Error(ToUtf8(w) + " has not found in dictionary!");
}

// Needs the dictionary filled first: with an empty one no word matches, and each slice of the
// first set is emptied.
void WordData::RemoveUnmatchingWords() {
    ForEachSublistOfFirstSet(targetWordSets, [&](PopularitySublist& sublist) {
        std::erase_if(sublist.words, [&](const std::u16string& w) {
            if (Contains(dictionary, w)) return false;
            core::Log::Error(ToUtf8(w) + " Removed from dictionary!");
            return true;
        });
    });
}

// Looks only in the first list of the set that fits the word's length, and logs each slice holding
// the word by its zero-based index.
void WordData::FindWordOnWordLists(const std::u16string& word) const {
    const TargetWordSet* set = GetTargetWordSetsWithLetterCount(static_cast<std::int32_t>(word.size()));
    if (set == nullptr || set->targetWords.empty()) return;
    const auto& sublists = set->targetWords.front().popularitySubLists;
    for (std::size_t i = 0; i < sublists.size(); ++i)
        if (Contains(sublists[i].words, word)) core::Log::InfoF("{} found in sublist {}", ToUtf8(word), i);
}

// Returns the dictionary words that are not in the given list, limited to the length of its first
// word: with CAT, DOG and BIRD in the dictionary, {CAT} gives {DOG}.
std::vector<std::u16string> WordData::GetWordsFromDictionary(const std::vector<std::u16string>& words) const {
    std::vector<std::u16string> result;
    if (words.empty()) return result;
    const std::size_t length = words.front().size();
    for (const auto& w : dictionary)
        if (w.size() == length && !Contains(words, w)) result.push_back(w);
    return result;
}

// Keeps only the dictionary words of this length; the answer lists stay as they are.
void WordData::FilterLetters(std::int32_t letterCount) {
    std::erase_if(dictionary, [&](const std::u16string& w) {
        return static_cast<std::int32_t>(w.size()) != letterCount;
    });
}

// Folds the dictionary and the answer lists with the same rules, so a word in both still matches
// afterwards. Words that become equal are both kept.
void WordData::FilterWordsWithPattern(const std::string& pattern) {
    FilterList(pattern, dictionary);
    for (auto& set : targetWordSets)
        for (auto& list : set.targetWords)
            for (auto& sublist : list.popularitySubLists)
                FilterList(pattern, sublist.words);
}

void WordData::FilterList(const std::string& pattern, std::vector<std::u16string>& list) {
    // Converted before splitting, so that a letter such as ı is one unit and not two bytes.
    const std::u16string rules = FromUtf8(pattern);
    // Drops empty pieces, so a stray separator does no harm and each piece has a first character.
    // "I:ı" gives "I" at 0 to 1, then "ı" at 2 to 3, and the loop ends with start at 4.
    auto split = [](std::u16string_view text, char16_t separator) {
        std::vector<std::u16string> parts;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find(separator, start), text.size());
            if (end > start) parts.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
        return parts;
    };
    // Rules run in order on the results of earlier ones: "B:A,C:B" turns A into B and then into C.
    for (const auto& rule : split(rules, u',')) {
        const auto parts = split(rule, u':');
        // A rule needs a replacement and the characters it replaces.
        if (parts.size() < 2) continue;
        // Only the first character counts. One unit replaces one unit, so word lengths and letter
        // counts hold.
        const char16_t replacement = parts[0][0];
        for (const char16_t from : parts[1])
            for (auto& word : list)
                std::replace(word.begin(), word.end(), from, replacement);
    }
}

} // namespace level
