/*
 * Answers guesses on a hard level without a fixed target, then settles on one. Init fills the pool
 * with unused answer words and restores earlier criteria, so it must run before Escape. For each
 * guess EscapeInternal turns a shuffled pattern into criteria, trims a copy of the pool by them
 * and, if at least two words survive, keeps both as the new state. An empty targetWord means the
 * escape is still on; once SetTargetWord has drawn a word, Escape returns nullopt.
 */
#include "level/words/EscapingWord.h"

#include <algorithm>
#include <unordered_set>

#include "board/BoardPorts.h"
#include "core/di/Inject.h"
#include "core/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/utils/CollectionHelpers.h"
#include "level/ILevel.h"
#include "level/LevelText.h"

namespace level {

namespace {

// A word passes when it agrees with every criterion, so an empty list passes every word. False
// bans the letter from the whole word, not just from its index. For WrongPlacement of E at 1, THE
// passes, BED fails for having E there, and CAT fails for having no E.
bool SatisfiesAll(const std::vector<FoundIndex>& criteria, const std::u16string& word) {
    for (const auto& c : criteria) {
        const auto at = static_cast<std::size_t>(c.index);
        const bool letterAt = at < word.size() && word[at] == c.letter;
        switch (c.state) {
        case FoundIndexState::True:
            if (!letterAt) return false;
            break;
        case FoundIndexState::False:
            if (word.find(c.letter) != std::u16string::npos) return false;
            break;
        case FoundIndexState::WrongPlacement: {
            if (letterAt) return false;
            bool elsewhere = false;
            for (std::size_t i = 0; i < word.size() && !elsewhere; ++i)
                elsewhere = i != at && word[i] == c.letter;
            if (!elsewhere) return false;
            break;
        }
        }
    }
    return true;
}

TileStatus ToTileStatus(FoundIndexState state) {
    switch (state) {
    case FoundIndexState::True:
        return TileStatus::Correct;
    case FoundIndexState::WrongPlacement:
        return TileStatus::WrongPlace;
    case FoundIndexState::False:
        break;
    }
    return TileStatus::Wrong;
}

} // namespace

EscapingWord::EscapingWord(std::shared_ptr<IWordProgressData> dataService,
                           board::ITargetWordDemonstrator* targetWordDemonstrator, ILevel* level,
                           std::shared_ptr<const IWordConfig> config, const TargetWordSet* targetWordSet)
    : dataService(std::move(dataService)), targetWordDemonstrator(targetWordDemonstrator), level(level),
      config(std::move(config)) {
    if (targetWordSet != nullptr) answerSet = *targetWordSet;
}

std::int32_t EscapingWord::Init(const TargetWordSet* targetWordSet, const std::u16string& target,
                                std::int32_t limit, std::optional<std::vector<FoundIndex>> criteria) {
    if (targetWordSet != nullptr)
        answerSet = *targetWordSet;
    else
        answerSet.reset();
    targetWord = target;
    // With a target already given there is nothing to escape from, so the limit goes back as
    // passed and no pool is built.
    if (!targetWord.empty()) return limit;

    const auto used = dataService ? dataService->UsedTargetWords() : std::vector<std::u16string>{};
    const std::unordered_set<std::u16string> usedSet(used.begin(), used.end());
    possibleWords.clear();
    for (auto& w : AllAnswerWords())
        if (!usedSet.contains(w)) possibleWords.push_back(std::move(w));

    if (criteria) {
        // Stored before any draw below, because SetTargetWord filters its fallback words by
        // foundIndices.
        foundIndices = std::move(*criteria);
        TrimPossibleWords(foundIndices, possibleWords);
    } else {
        foundIndices.clear();
    }

    const auto settings = config ? config->HardLevelSettings() : foundation::HardLevelSettings{};
    // Only -1 asks for a draw; any other limit is kept as given.
    if (limit == -1) limit = engine::Random::Range(settings.minRow, settings.maxRow);
    limitRow = limit;

    // Without a pattern there is nothing to answer with: the word cannot escape, so the level gets its
    // target now rather than at its first guess.
    if (Patterns(settings).empty()) {
        core::Log::Warning("Hard level has no challenge patterns; the target word is drawn at once");
        SetTargetWord();
    }
    return limitRow;
}

std::int32_t EscapingWord::Init(const std::u16string& target, std::int32_t limit,
                                std::optional<std::vector<SavedFoundIndex>> saved) {
    std::optional<std::vector<FoundIndex>> criteria;
    if (saved) criteria = FromSaved(*saved);
    // The other Init overwrites answerSet from the pointer it gets, so it is handed a copy rather
    // than the member itself; null would reset the set.
    std::optional<TargetWordSet> set = answerSet;
    return Init(set ? &*set : nullptr, target, limit, std::move(criteria));
}

std::optional<std::vector<TileStatus>> EscapingWord::Escape(const std::u16string& word, std::int32_t row) {
    if (!targetWord.empty()) return std::nullopt;
    const auto settings = config ? config->HardLevelSettings() : foundation::HardLevelSettings{};
    if (Patterns(settings).empty() ||
        (row == 0 && static_cast<std::int64_t>(possibleWords.size()) < settings.minStartingWordLimit)) {
        SetTargetWord();
        return std::nullopt;
    }
    // Letters are compared exactly with the pool words, so case must be settled first.
    const std::u16string guess = ToUpperInvariant(word);
    const auto answer = EscapeInternal(guess);
    // With limitRow 5, rows 1 to 4 can show an invented answer and row 5 fixes the target. If
    // EscapeInternal gave up, it has already called SetTargetWord, and the second call below
    // leaves a drawn target unchanged.
    if (answer && row < limitRow) {
        std::vector<TileStatus> statuses;
        statuses.reserve(answer->size());
        for (const auto state : *answer)
            statuses.push_back(ToTileStatus(state));
        return statuses;
    }
    // At the row limit the pool has already been narrowed by this guess's invented answer, so the
    // target agrees with it too.
    SetTargetWord();
    return std::nullopt;
}

// Returns the row's states on success, or nullopt after calling SetTargetWord. The try limit is
// tested after a failure, so maxEscapeTry 3 allows four tries: the fourth fails, 4 > 3 holds and
// the loop ends.
std::optional<std::vector<FoundIndexState>> EscapingWord::EscapeInternal(const std::u16string& guess) {
    const auto settings = config ? config->HardLevelSettings() : foundation::HardLevelSettings{};
    const auto patterns = Patterns(settings);
    if (patterns.empty()) {
        SetTargetWord();
        return std::nullopt;
    }
    for (std::int32_t tryCount = 1;; ++tryCount) {
        core::Log::Info("Escape Try count: " + std::to_string(tryCount));
        // Each try works on copies, so after a failed one possibleWords and foundIndices still
        // reflect only the answers already given.
        auto criteria = foundIndices;
        auto pool = possibleWords;

        const auto& pattern =
            patterns[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(patterns.size())))];
        auto states = pattern.States();
        foundation::Shuffle(states, engine::Random::Range(0, 100));
        // A pattern longer than the guess has nothing to say about the extra positions.
        const std::size_t count = std::min(states.size(), guess.size());
        // Goes left to right, and each accepted criterion limits the next. For the guess ABA with
        // no earlier criteria, False first and True last, A is banned at 0, the True at 2 is
        // refused, and both A tiles come out False.
        for (std::size_t i = 0; i < count; ++i) {
            auto criterion =
                CreateCriteriaInternal(criteria, static_cast<std::int32_t>(i), guess[i], states[i]);
            if (criterion) criteria.push_back(*criterion);
        }
        TrimPossibleWords(criteria, pool);

        // At least two words must remain for the target to stay open; a single one would already
        // be the answer.
        if (pool.size() >= 2) {
            core::Log::Info("Word Escape success");
            possibleWords = std::move(pool);
            foundIndices = std::move(criteria);
            return CalculateRowFoundIndicies(guess, foundIndices);
        }
        if (tryCount > settings.maxEscapeTry) {
            SetTargetWord();
            return std::nullopt;
        }
        core::Log::Info("Possible Words less then 2");
    }
}

std::vector<foundation::ChallangePattern>
EscapingWord::Patterns(const foundation::HardLevelSettings& settings) const {
    if (!answerSet || answerSet->letterCount <= 0) return settings.challangePatterns;
    // A pattern's counts add up to the word's length: one for another length would mark letters that
    // no criterion stands behind.
    std::vector<foundation::ChallangePattern> fitting;
    // For letterCount 5 a pattern with six states is dropped. If none fits, the empty result makes
    // Init and Escape stop escaping and draw the target.
    for (const auto& pattern : settings.challangePatterns)
        if (static_cast<std::int32_t>(pattern.States().size()) == answerSet->letterCount)
            fitting.push_back(pattern);
    return fitting;
}

// Decides whether a wanted state may join what is already known; nullopt means it is refused, and
// the caller goes on to the next letter. Some clashes pass, such as False for a letter after
// WrongPlacement for it; then no word fits, the pool empties and the try fails.
std::optional<FoundIndex> EscapingWord::CreateCriteriaInternal(const std::vector<FoundIndex>& criteria,
                                                               std::int32_t index, char16_t letter,
                                                               FoundIndexState state) {
    bool posTrue = false, letterTrue = false, letterFalse = false, sameWrong = false;
    for (const auto& c : criteria) {
        if (c.state == FoundIndexState::True && c.index == index) posTrue = true;
        if (c.state == FoundIndexState::True && c.letter == letter) letterTrue = true;
        if (c.state == FoundIndexState::False && c.letter == letter) letterFalse = true;
        if (c.state == FoundIndexState::WrongPlacement && c.letter == letter && c.index == index)
            sameWrong = true;
    }
    if (sameWrong) return std::nullopt;
    switch (state) {
    case FoundIndexState::True:
        if (posTrue || letterFalse) return std::nullopt;
        break;
    case FoundIndexState::False:
        if (letterTrue || letterFalse) return std::nullopt;
        break;
    case FoundIndexState::WrongPlacement:
        // With A True at 2, WrongPlacement of A at 0 is still accepted while index 0 has no True
        // of its own.
        if (letterFalse || (posTrue && letterTrue)) return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    return FoundIndex{letter, index, state};
}

void EscapingWord::TrimPossibleWords(const std::vector<FoundIndex>& criteria,
                                     std::vector<std::u16string>& words) {
    std::erase_if(words, [&](const std::u16string& w) { return !SatisfiesAll(criteria, w); });
}

// Reads the row from the criteria rather than from the pattern, so a refused state does not show.
// False wins over True, and a letter neither banned nor fixed here becomes WrongPlacement: with A
// True only at 0, a second A at 2 shows WrongPlacement.
std::vector<FoundIndexState>
EscapingWord::CalculateRowFoundIndicies(const std::u16string& guess,
                                        const std::vector<FoundIndex>& criteria) {
    std::vector<FoundIndexState> row;
    row.reserve(guess.size());
    for (std::size_t i = 0; i < guess.size(); ++i) {
        bool anyFalse = false, trueHere = false;
        for (const auto& c : criteria) {
            if (c.letter != guess[i]) continue;
            if (c.state == FoundIndexState::False) anyFalse = true;
            if (c.state == FoundIndexState::True && c.index == static_cast<std::int32_t>(i)) trueHere = true;
        }
        row.push_back(anyFalse   ? FoundIndexState::False
                      : trueHere ? FoundIndexState::True
                                 : FoundIndexState::WrongPlacement);
    }
    return row;
}

std::vector<std::u16string> EscapingWord::AllAnswerWords() const {
    std::vector<std::u16string> words;
    if (!answerSet) return words;
    for (const auto& list : answerSet->targetWords)
        for (const auto& sublist : list.popularitySubLists)
            words.insert(words.end(), sublist.words.begin(), sublist.words.end());
    return words;
}

// Draws once and then returns the same word on later calls. The pool comes first, then all answer
// words that fit the criteria, and last all answer words, even if they break earlier answers.
std::u16string EscapingWord::SetTargetWord() {
    if (!targetWord.empty()) return targetWord;
    std::u16string drawn = foundation::GetRandom(possibleWords);
    if (drawn.empty()) {
        // Every answer word used (or none fits): a word the player has had beats a level without one.
        auto fallback = AllAnswerWords();
        auto fitting = fallback;
        TrimPossibleWords(foundIndices, fitting);
        drawn = foundation::GetRandom(fitting.empty() ? fallback : fitting);
        if (drawn.empty()) {
            // targetWord stays empty here, so a later call tries the draw again.
            core::Log::Error("Hard level has no answer words to draw a target from");
            return targetWord;
        }
        core::Log::Warning("No unused answer word left for the hard level; drawing from all answer words");
    }
    targetWord = drawn;
    // The level's details and the demonstrator receive the word only once it is fixed; either may
    // be absent.
    if (level != nullptr && level->LevelDetails()) level->LevelDetails()->targetWord = targetWord;
    if (targetWordDemonstrator != nullptr) targetWordDemonstrator->SetLetters(targetWord);
    core::Log::Info("Target Word set to " + ToUtf8(targetWord));
    return targetWord;
}

} // namespace level
