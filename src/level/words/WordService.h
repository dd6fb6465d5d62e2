#pragma once
// Decides which word a player has to find. Owns the current language's dictionary as a trie and
// answers whether a guess is a word; walks each player through the answer lists in a seeded order
// that survives restarts; picks an assisted level's target from the first guess by edit distance;
// finds the daily word with seeded fallbacks; keeps the list of recently used targets.
// Words are upper case and compared exactly. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/IWordDictionary.h"
#include "core/IDisposable.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/json/Json.h"
#include "core/tasks/Task.h"
#include "level/LevelPorts.h"
#include "level/words/Trie.h"
#include "level/words/WordData.h"
#include "level/words/WordDataEntry.h"
// The ports and the game services the adapters wrap, for the two constructors.
#include "level/words/WordServiceAdapters.h"

namespace level {

class WordService : public ILevelWords,
                    public board::IWordDictionary,
                    public core::IInitializable,
                    public core::IDisposable {
public:
    // The service's entry of the settings asset.
    struct Settings {
        // One per language; the first that can be read is the fallback language.
        std::vector<WordDataEntry> wordDataList;

        // {"wordDataList": ["en", "fr", ...]}: each name is the file <wordsFolder>/<name>.json, read
        // when its language is first selected. A missing file is left out with a log line.
        static Settings Load(const core::Json& entry, const std::filesystem::path& wordsFolder);
    };

    static constexpr int kUsedWordLimit = 50;

    // The main scene's container builds it from the game's services; the configuration record is the one
    // KorvelFrameworkWrapper publishes when none is bound.
    using Inject = core::Deps<Settings, foundation::DataService, core::SignalBus,
                              foundation::LocalizationService, cloud::IDailyController,
                              cloud::IUserController, core::Optional<foundation::StandardSetupConfigs>>;
    WordService(std::shared_ptr<Settings> settings, std::shared_ptr<foundation::DataService> dataService,
                std::shared_ptr<core::SignalBus> signalBus,
                std::shared_ptr<foundation::LocalizationService> localizationService,
                std::shared_ptr<cloud::IDailyController> dailyController,
                std::shared_ptr<cloud::IUserController> userController,
                std::shared_ptr<foundation::StandardSetupConfigs> configs = nullptr);
    WordService(Settings settings, std::shared_ptr<IWordProgressData> dataService,
                std::shared_ptr<IWordConfig> config, std::shared_ptr<IWordLocale> localizationService,
                std::shared_ptr<IDailyWords> dailyController, std::shared_ptr<IWordUser> userController);
    ~WordService() override;
    WordService(const WordService&) = delete;
    WordService& operator=(const WordService&) = delete;

    // Selects the word data, draws the first seed once per player, trims the used list, follows locale
    // changes.
    void Initialize() override;
    void Dispose() override;

    // Null only when the settings hold no word data at all.
    const WordData* CurrentWordData() const { return currentWordData.get(); }
    const Trie* trie() const { return _trie.get(); }

    // Until the deferred insertion of the dictionary has run, every check answers false.
    bool IsValid(std::u16string_view word) const;
    bool IsWord(std::u16string_view word) const override { return IsValid(word); }

    // The next word of the walk; for a positive percentage no pick is made and the current target
    // (empty between levels) comes back.
    std::u16string GetTargetWord(std::int32_t letterCount, float assistedPercentage) override;
    // A copy of the current sublist, in asset order.
    std::vector<std::u16string> GetTargetWords(std::int32_t letterCount) const;
    // The first unused word of the current sublist at the smallest edit distance the assistance allows.
    std::u16string GetAssistedTargetWord(const std::u16string& firstWord) override;
    core::Task<std::u16string> GetDailyTargetWord(int year, int month, int day,
                                                  std::int32_t letterCount) override;
    std::u16string GetDailyTargetWordWithSeed(std::int32_t letterCount, std::int32_t seed);
    std::int32_t GenerateSeed(int year, int month, int day) const;

    // Records `word` in the used list (nothing for an empty word) and releases the current target, so
    // a level resumed from its saved game records its own word, not the one the walk handed out.
    void SaveWordAsUsed(const std::u16string& word) override;
    // Empties the used list when it holds more than `eachCount` words.
    void CheckUsedWord(int eachCount);
    bool HasUsed(const std::u16string& word) const;
    // Releases the current target without recording it.
    void ResetTargetWord() override;
    std::u16string GetRandomWord(std::int32_t letterCount) const;

    std::shared_ptr<IEscapingWord> CreateEscapingWord(std::int32_t letterCount, ILevel& level,
                                                      board::ITargetWordDemonstrator& row) override;

    void OnLocaleChanged(const std::string& localeCode);

    const std::u16string& TargetWord() const { return targetWord; }
    float AssistedPercentage() const { return assistedPercentage; }

private:
    void GetWordDataByLocalCode(const std::string& localCode);
    void CreateTrie();

    Settings _settings;
    std::shared_ptr<IWordProgressData> _dataService;
    std::shared_ptr<IWordConfig> _config;
    std::shared_ptr<IWordLocale> _localizationService;
    std::shared_ptr<IDailyWords> _dailyController;
    std::shared_ptr<IWordUser> _userController;

    std::unique_ptr<Trie> _trie;
    std::shared_ptr<const WordData> currentWordData;
    std::u16string targetWord;
    float assistedPercentage = 0.0f;
    core::Subscription _localeChanged; // from Initialize until Dispose
};

} // namespace level
