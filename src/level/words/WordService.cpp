/*
 * Chooses target words and checks guesses for the selected language. Initialize and each locale
 * change pick the word data and build the trie from its dictionary. Ordinary targets walk through
 * a seeded shuffle of one popularity sublist; the sublist index, seed and position live in the
 * data service, so the walk goes on from what is stored there. Assisted targets use the percentage
 * left by an earlier GetTargetWord call, and daily ones use the fetched month or a seed made from
 * the date. The pick is kept in targetWord until it is saved as used, reset or replaced.
 */
#include "level/words/WordService.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <fmt/format.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "foundation/utils/CollectionHelpers.h"
#include "foundation/utils/StringHelpers.h"
#include "level/LevelText.h"
#include "level/words/EscapingWord.h"
#include "level/words/WordServiceAdapters.h"

namespace level {

namespace {

// Start value of the search for the smallest distance; a candidate at 999 or more could not win.
// It is also logged when the ordinary walk supplies the word.
constexpr int kBestDistanceNone = 999;

std::string Utf8(std::u16string_view text) {
    return ToUtf8(text);
}

} // namespace

// Only checks that each file exists; the entry reads it when its language is first wanted. A bad
// name or missing file costs that one language and the others still load.
WordService::Settings WordService::Settings::Load(const core::Json& entry,
                                                  const std::filesystem::path& wordsFolder) {
    Settings settings;
    std::vector<std::string> names;
    if (!core::Read(entry, "wordDataList", names, "WordService.Settings")) {
        core::Log::Error("WordService.Settings has no wordDataList; no word data loaded");
        return settings;
    }
    for (const auto& name : names) {
        // Names are asset names, not paths: nothing outside the words folder is read.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.find("..") != std::string::npos) {
            core::Log::ErrorF("WordService.Settings: word data name \"{}\" is not a plain name; skipped",
                              name);
            continue;
        }
        const auto file = wordsFolder / (name + ".json");
        if (!engine::Files::IsFile(file)) {
            core::Log::ErrorF("Word data {} could not be read", file.string());
            continue;
        }
        settings.wordDataList.emplace_back(name, file);
    }
    return settings;
}

WordService::WordService(Settings settings, std::shared_ptr<IWordProgressData> dataService,
                         std::shared_ptr<IWordConfig> config,
                         std::shared_ptr<IWordLocale> localizationService,
                         std::shared_ptr<IDailyWords> dailyController,
                         std::shared_ptr<IWordUser> userController)
    : _settings(std::move(settings)), _dataService(std::move(dataService)), _config(std::move(config)),
      _localizationService(std::move(localizationService)), _dailyController(std::move(dailyController)),
      _userController(std::move(userController)) {}

// Wraps the services in adapters and hands over to the other constructor. Null settings become an
// empty list. The settings are copied, but the entries share their slots, so a file read through
// the copy counts for the original too.
WordService::WordService(std::shared_ptr<Settings> settings,
                         std::shared_ptr<foundation::DataService> dataService,
                         std::shared_ptr<core::SignalBus> signalBus,
                         std::shared_ptr<foundation::LocalizationService> localizationService,
                         std::shared_ptr<cloud::IDailyController> dailyController,
                         std::shared_ptr<cloud::IUserController> userController,
                         std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : WordService(
          settings ? *settings : Settings{},
          std::make_shared<DataServiceWordProgress>(std::move(dataService)),
          std::make_shared<ConfigsWordConfig>(std::move(configs)),
          std::make_shared<LocalizationWordLocale>(std::move(localizationService), std::move(signalBus)),
          std::make_shared<DailyControllerWords>(std::move(dailyController)),
          std::make_shared<UserControllerWordUser>(std::move(userController))) {}

// The locale subscription holds a raw this, so it has to end before the object does.
WordService::~WordService() {
    Dispose();
}

void WordService::Initialize() {
    GetWordDataByLocalCode(_localizationService ? _localizationService->CurrentLocaleCode() : std::string());
    // The flag makes the seed a one-time draw; later starts keep the stored one and with it the
    // order of the walk.
    if (!_dataService->IsTargetWordSeedIndexDecided()) {
        _dataService->SetTargetWordSeedIndex(engine::Random::Range(0, 999));
        _dataService->SetIsTargetWordSeedIndexDecided(true);
    }
    CheckUsedWord(kUsedWordLimit);
    // The check on _localeChanged keeps a second Initialize from subscribing twice. After Dispose
    // the service can subscribe again.
    if (_localizationService && !_localeChanged)
        _localeChanged = _localizationService->SubscribeLocaleChanged(
            [this](const std::string& code) { OnLocaleChanged(code); });
}

void WordService::Dispose() {
    _localeChanged.Reset();
}

void WordService::OnLocaleChanged(const std::string& localeCode) {
    GetWordDataByLocalCode(localeCode);
}

void WordService::GetWordDataByLocalCode(const std::string& localCode) {
    // Only the selected language is read; the fallback is the first language that can be.
    const auto& list = _settings.wordDataList;
    // Cleared first, so that a failed switch does not keep the old language and the fallback loop
    // below can test for null.
    currentWordData = nullptr;
    for (const auto& entry : list) {
        // Several entries may carry the same code; the first one that can be read wins.
        if (entry.language() != localCode) continue;
        currentWordData = entry.Get();
        if (currentWordData) break;
    }
    for (auto it = list.begin(); !currentWordData && it != list.end(); ++it)
        currentWordData = it->Get();
    if (!currentWordData) core::Log::Error("WordService: no word data for any language");
    // Runs without data as well: the trie is then empty, and IsValid stops accepting words of the
    // former language.
    CreateTrie();
}

void WordService::CreateTrie() {
    _trie = std::make_unique<Trie>();
    // The dictionary is shared with the trie until its words are in (tens of thousands of them).
    if (currentWordData)
        _trie->InsertRange(std::shared_ptr<const std::vector<std::u16string>>(currentWordData,
                                                                              &currentWordData->dictionary));
}

bool WordService::IsValid(std::u16string_view word) const {
    // The dictionary is upper case, so a guess in lower case would not be found without this.
    const std::u16string upper = ToUpperInvariant(word);
    const auto start = std::chrono::steady_clock::now();
    const bool result = _trie != nullptr && _trie->Search(upper);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Ticks of 100 ns.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
    core::Log::InfoF("Trie search took {} ticks : Results {}", ticks, result ? "True" : "False");
    return result;
}

// Finds one slice in steps: the configuration gives the list id for the letter count ("popular" if
// it has none), the word data gives the list, and the stored sublist index gives the slice. An id
// the set does not know falls back to its first list.
std::vector<std::u16string> WordService::GetTargetWords(std::int32_t letterCount) const {
    std::string id = "popular";
    for (const auto& selection : _config->TargetWordSet()) {
        if (selection.letterCount == letterCount) {
            id = selection.id;
            break;
        }
    }
    const std::int32_t sublistIndex = _dataService->TargetWordSublistIndex();
    core::Log::Info("TargetWordSublistIndex: " + std::to_string(sublistIndex));
    const TargetWordSet* set =
        currentWordData ? currentWordData->GetTargetWordSetsWithLetterCount(letterCount) : nullptr;
    const TargetWords* list = set ? WordData::GetTargetWordsByID(*set, id) : nullptr;
    if (list == nullptr || list->popularitySubLists.empty()) {
        core::Log::ErrorF("No answer list of {} letters in the word data", letterCount);
        return {};
    }
    const auto count = static_cast<std::int64_t>(list->popularitySubLists.size());
    // A negative stored index (edited by hand) still lands inside the list.
    const auto position = static_cast<std::size_t>(((sublistIndex % count) + count) % count);
    return list->popularitySubLists[position].words;
}

// Takes the next word of the walk, or, with a positive percentage, only stores it and returns the
// present targetWord, leaving the walk alone. GetAssistedTargetWord reads the stored percentage
// later, so this call has to come first.
std::u16string WordService::GetTargetWord(std::int32_t letterCount, float percentage) {
    assistedPercentage = percentage;
    core::Log::InfoF("Target assisted percentage is {}", percentage);
    if (percentage > 0.0f) return targetWord;

    auto words = GetTargetWords(letterCount);
    const std::int32_t index = _dataService->TargetWordIndex();
    core::Log::Info("Popular words get, target Word Index: " + std::to_string(index));
    if (words.empty()) {
        // Nothing to pick from: the walk stays where it is.
        core::Log::ErrorF("No target word of {} letters to pick", letterCount);
        return {};
    }
    // The list is shuffled anew on each call, so the walk visits each word once only if the same
    // seed gives the same order. The seed must stay put until the slice is finished.
    foundation::Shuffle(words, _dataService->TargetWordSeedIndex());
    const auto count = static_cast<std::int64_t>(words.size());
    // The stored position can exceed the slice, for instance after a change of language: 7 in a
    // slice of 5 gives 2.
    const auto position = static_cast<std::size_t>(((index % count) + count) % count);
    const std::u16string word = ToUpperInvariant(words[position]);
    core::Log::Debug("Target word is " + Utf8(word));
    targetWord = word;

    // After the last word the walk moves to the next slice with a new seed and position 0. With 3
    // words, positions 0 and 1 step on and 2 moves over. A position beyond the slice also ends it.
    if (index >= count - 1) {
        _dataService->SetTargetWordSublistIndex(_dataService->TargetWordSublistIndex() + 1);
        _dataService->SetTargetWordSeedIndex(_dataService->TargetWordSeedIndex() + 1);
        _dataService->SetTargetWordIndex(0);
        core::Log::Info("Target word sub league index increased");
    } else {
        _dataService->SetTargetWordIndex(index + 1);
    }
    return word;
}

// Picks an unused word close to the first guess, but not closer than a limit T that falls as the
// percentage rises. The guess sets the letter count.
std::u16string WordService::GetAssistedTargetWord(const std::u16string& firstWord) {
    const std::u16string guess = ToUpperInvariant(firstWord);
    const auto n = static_cast<std::int32_t>(guess.size());
    const auto words = GetTargetWords(n);
    // Each step rounded to single precision, in this order: the last bit decides the integer cases.
    volatile float nf = static_cast<float>(n);
    volatile float scaled = nf * -0.01f;
    volatile float reduction = assistedPercentage * scaled;
    volatile float threshold = nf + reduction;
    // T is n minus that percentage of n. For 5 letters, 40 gives about 3, so a word at distance 2
    // is passed over and 4 beats 5. At 0 only distances of 5 or more count; at 100 even the guess
    // itself may be chosen.
    const float T = threshold;

    std::u16string best;
    int bestDistance = kBestDistanceNone;
    for (const auto& w : words) {
        if (HasUsed(w)) {
            core::Log::Info(Utf8(w) + " already used : Skipping..");
            continue;
        }
        const int d = foundation::GetDistance(w, guess);
        // The strict comparison keeps the first of several words at the same distance, so the
        // order of the slice decides ties.
        if (d < bestDistance && !(static_cast<float>(d) < T)) {
            best = w;
            bestDistance = d;
            core::Log::InfoF("Levenshtein distance  is {} : Optional word is {}", d, Utf8(w));
        }
    }
    if (best.empty()) {
        // Reached when each word is used or too close. This call sets assistedPercentage to 0 and
        // moves the ordinary walk on by one.
        best = GetTargetWord(n, 0.0f);
        bestDistance = kBestDistanceNone;
    }
    core::Log::DebugF("Levenshtein distance  is {} : Target word is {}", bestDistance, Utf8(best));
    targetWord = best;
    return best;
}

// Uses the fetched word for the day and locale, and otherwise a seeded or ordinary word. Members
// are used after the await, so the service has to outlive the task.
core::Task<std::u16string> WordService::GetDailyTargetWord(int year, int month, int day,
                                                           std::int32_t letterCount) {
    DailyMonthWords monthWords;
    if (_dailyController) {
        auto fetched = co_await _dailyController->GetMonthWords(year, month, core::CancellationToken{});
        monthWords = std::move(fetched);
    }
    // Read after the await, so a language change during the fetch counts.
    const std::string locale =
        _localizationService ? _localizationService->CurrentLocaleCode() : std::string();

    std::string failure;
    std::u16string word;
    // Fetched days count from 0, so the entry with day 4 is the word for the 5th.
    auto entry = std::find_if(monthWords.dailyWords.begin(), monthWords.dailyWords.end(),
                              [&](const DailyWordEntry& e) { return e.day + 1 == day; });
    if (entry == monthWords.dailyWords.end()) {
        failure = fmt::format("no entry for day {} of {}-{}", day, month, year);
    } else {
        auto language = std::find_if(entry->words.begin(), entry->words.end(),
                                     [&](const DailyLanguageWord& w) { return w.language == locale; });
        if (language == entry->words.end())
            failure = fmt::format("no word for language \"{}\"", locale);
        else if (language->word.empty())
            failure = fmt::format("the word for language \"{}\" is empty", locale);
        else
            word = ToUpperInvariant(FromUtf8(language->word));
    }

    if (!failure.empty()) {
        core::Log::Warning("Firebase daily word is not found! Will give random word.\n" + failure);
        // A seeded pick leaves the stored walk as it is; the Random setting takes the next
        // ordinary word and advances the walk.
        if (_config->DailySeed() != foundation::DailySeedType::Random) {
            const std::int32_t seed = GenerateSeed(year, month, day);
            core::Log::InfoF("Seed: {}", seed);
            word = GetDailyTargetWordWithSeed(letterCount, seed);
        } else {
            word = GetTargetWord(letterCount, 0.0f);
        }
    }
    word = ToUpperInvariant(word);
    core::Log::Debug("Target word is " + Utf8(word));
    targetWord = word;
    co_return word;
}

// Shuffles with the given seed and takes the first word. The slice still comes from the stored
// sublist index and the current language, so equal seeds give equal words only when those agree
// too.
std::u16string WordService::GetDailyTargetWordWithSeed(std::int32_t letterCount, std::int32_t seed) {
    auto words = GetTargetWords(letterCount);
    if (words.empty()) return {};
    foundation::Shuffle(words, seed);
    const std::u16string word = ToUpperInvariant(words.front());
    core::Log::Debug("Daily Target word with seed is " + Utf8(word));
    targetWord = word;
    return word;
}

std::int32_t WordService::GenerateSeed(int year, int month, int day) const {
    // Packs the date without overlap: year in bits 0 to 11, month in 12 to 15, day in 16 to 20. 5
    // March 2024 gives 2024 + 12288 + 327680 = 341992.
    std::uint32_t seed = (static_cast<std::uint32_t>(year) & 0xFFFu) |
                         ((static_cast<std::uint32_t>(month) & 0xFu) << 12) |
                         ((static_cast<std::uint32_t>(day) & 0x1Fu) << 16);
    if (_config->DailySeed() == foundation::DailySeedType::Unique) {
        const auto id = _userController ? _userController->UserId() : std::nullopt;
        if (id) {
            // Ten bits of the user id go into bits 21 to 30: the first byte and the two lowest
            // bits of the second. For "ab", 0x61 sets bits 21, 26 and 27, and 0x62 sets bit 30.
            // Bit 31 stays clear, so the seed is never negative.
            const std::string bytes = Utf8(FromUtf8(*id).substr(0, 4));
            for (int bit = 0; bit < 10; ++bit) {
                const std::size_t byte = static_cast<std::size_t>(bit / 8);
                // An id of a single byte fills only the first eight of these bits.
                if (byte >= bytes.size()) break;
                const auto value = static_cast<std::uint8_t>(bytes[byte]);
                if ((value >> (bit % 8)) & 1u) seed |= 1u << (21 + bit);
            }
        }
    }
    return static_cast<std::int32_t>(seed);
}

// targetWord is cleared even for an empty word, which is not stored. The used list is changed as a
// copy and written back whole.
void WordService::SaveWordAsUsed(const std::u16string& word) {
    targetWord.clear();
    if (word.empty()) return;
    auto used = _dataService->UsedTargetWords();
    used.push_back(word);
    _dataService->SetUsedTargetWords(used);
    CheckUsedWord(kUsedWordLimit);
}

// Drops the whole list once it exceeds the limit, including the word just saved, so that used
// words can come up again.
void WordService::CheckUsedWord(int eachCount) {
    if (static_cast<std::int64_t>(_dataService->UsedTargetWords().size()) > eachCount) {
        core::Log::Info("All used data removed");
        _dataService->SetUsedTargetWords({});
    }
}

// Compares exactly and fetches the list on each call, which GetAssistedTargetWord makes once per
// candidate.
bool WordService::HasUsed(const std::u16string& word) const {
    const auto used = _dataService->UsedTargetWords();
    return std::find(used.begin(), used.end(), word) != used.end();
}

void WordService::ResetTargetWord() {
    targetWord.clear();
}

std::u16string WordService::GetRandomWord(std::int32_t letterCount) const {
    return currentWordData ? currentWordData->GetRandomWordWithLetter(letterCount) : std::u16string();
}

std::shared_ptr<IEscapingWord> WordService::CreateEscapingWord(std::int32_t letterCount, ILevel& level,
                                                               board::ITargetWordDemonstrator& row) {
    const TargetWordSet* set =
        currentWordData ? currentWordData->GetTargetWordSetsWithLetterCount(letterCount) : nullptr;
    if (set == nullptr) core::Log::ErrorF("No answer set of {} letters for the hard level", letterCount);
    // The set points into the word data and is not owned; it stays valid while the service or an
    // entry holds that data. It is passed on even when null, after the log line. The row and level
    // are passed by address, so the caller has to keep them alive.
    return std::make_shared<EscapingWord>(_dataService, &row, &level, _config, set);
}

} // namespace level
