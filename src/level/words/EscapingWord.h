#pragma once
// The target keeper of a hard level. While no target is fixed, each guess gets an invented but
// consistent answer drawn from a challenge pattern, and the words that could still be the target shrink
// to those that fit every answer so far. When the escape ends, the target is drawn from what remains.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelPorts.h"
#include "level/TileDefinition.h"
#include "level/words/FoundIndex.h"
#include "level/words/WordData.h"
#include "level/words/WordServicePorts.h"

namespace board {
class ITargetWordDemonstrator;
}

namespace level {

class ILevel;

class EscapingWord : public IEscapingWord {
public:
    // `targetWordSet` is the answer set of the level's letter count (copied; may be null), used by the
    // Init of the level handler's face. The demonstrator and the level may be null (nothing is shown or
    // written then) and must outlive the escaping word.
    EscapingWord(std::shared_ptr<IWordProgressData> dataService,
                 board::ITargetWordDemonstrator* targetWordDemonstrator, ILevel* level,
                 std::shared_ptr<const IWordConfig> config, const TargetWordSet* targetWordSet = nullptr);

    // Sets up the escape over the answer set; `limitRow` −1 draws a new row limit. Returns the row limit.
    std::int32_t Init(const TargetWordSet* targetWordSet, const std::u16string& targetWord,
                      std::int32_t limitRow, std::optional<std::vector<FoundIndex>> foundIndices);
    std::int32_t Init(const std::u16string& targetWord, std::int32_t limitRow,
                      std::optional<std::vector<SavedFoundIndex>> foundIndices) override;

    // One status per letter while the word escapes; nullopt once the target is fixed (check normally).
    // `row` counts guesses from 1.
    std::optional<std::vector<TileStatus>> Escape(const std::u16string& word, std::int32_t row) override;
    // The target, drawn now when there is none yet.
    std::u16string SetTargetWord() override;
    std::vector<SavedFoundIndex> FoundIndices() const override { return ToSaved(foundIndices); }

    const std::vector<FoundIndex>& Criteria() const { return foundIndices; }
    const std::u16string& TargetWord() const { return targetWord; }
    const std::vector<std::u16string>& PossibleWords() const { return possibleWords; }
    std::int32_t LimitRow() const { return limitRow; }

    // The criterion for `letter` at `index` with `state` given the criteria so far, or nothing.
    static std::optional<FoundIndex> CreateCriteriaInternal(const std::vector<FoundIndex>& criteria,
                                                            std::int32_t index, char16_t letter,
                                                            FoundIndexState state);
    // Removes every word that fails a criterion.
    static void TrimPossibleWords(const std::vector<FoundIndex>& criteria,
                                  std::vector<std::u16string>& words);
    static std::vector<FoundIndexState> CalculateRowFoundIndicies(const std::u16string& guess,
                                                                  const std::vector<FoundIndex>& criteria);

private:
    std::optional<std::vector<FoundIndexState>> EscapeInternal(const std::u16string& guess);
    // The configured patterns that fit this level's word length (every pattern when it is unknown).
    std::vector<foundation::ChallangePattern> Patterns(const foundation::HardLevelSettings& settings) const;
    std::vector<std::u16string> AllAnswerWords() const;

    std::vector<std::u16string> possibleWords;
    std::vector<FoundIndex> foundIndices;
    std::u16string targetWord;
    std::int32_t limitRow = -1;
    std::shared_ptr<IWordProgressData> dataService;
    board::ITargetWordDemonstrator* targetWordDemonstrator;
    ILevel* level;
    std::shared_ptr<const IWordConfig> config;
    std::optional<TargetWordSet> answerSet;
};

} // namespace level
