#pragma once
// In-memory stand-ins for what the word service and the escaping word read and write.
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "level/ILevel.h"
#include "level/words/WordData.h"
#include "level/words/WordServicePorts.h"

namespace wordtest {

// Plain storage for the word progress. The used words are handed out as a copy and replaced as a
// whole, so adding one means reading the list, extending it and setting it again.
struct FakeProgressData : level::IWordProgressData {
    std::vector<std::u16string> used;
    std::int32_t index = 0, sublist = 0, seed = 0;
    bool decided = false;

    std::vector<std::u16string> UsedTargetWords() const override { return used; }
    void SetUsedTargetWords(const std::vector<std::u16string>& words) override { used = words; }
    std::int32_t TargetWordIndex() const override { return index; }
    void SetTargetWordIndex(std::int32_t v) override { index = v; }
    std::int32_t TargetWordSublistIndex() const override { return sublist; }
    void SetTargetWordSublistIndex(std::int32_t v) override { sublist = v; }
    std::int32_t TargetWordSeedIndex() const override { return seed; }
    void SetTargetWordSeedIndex(std::int32_t v) override { seed = v; }
    bool IsTargetWordSeedIndexDecided() const override { return decided; }
    void SetIsTargetWordSeedIndexDecided(bool v) override { decided = v; }
};

// Each getter returns a copy of the current field, so a test may change the settings after handing
// the fake over; the change shows at the next read.
struct FakeConfig : level::IWordConfig {
    std::vector<foundation::TargetWordSetSelection> selection;
    foundation::DailySeedType dailySeed = foundation::DailySeedType::Random;
    foundation::HardLevelSettings hard;

    std::vector<foundation::TargetWordSetSelection> TargetWordSet() const override { return selection; }
    foundation::DailySeedType DailySeed() const override { return dailySeed; }
    foundation::HardLevelSettings HardLevelSettings() const override { return hard; }
};

struct FakeLocale : level::IWordLocale {
    std::string code = "en";
    core::Event<const std::string&> changed;

    std::string CurrentLocaleCode() const override { return code; }
    core::Subscription SubscribeLocaleChanged(std::function<void(const std::string&)> h) override {
        return changed.Add(std::move(h));
    }
    // The code is changed before the event fires, so a handler that asks for the current locale
    // already gets the new one.
    void Change(const std::string& to) {
        code = to;
        changed.Invoke(to);
    }
};

struct FakeDaily : level::IDailyWords {
    level::DailyMonthWords month;
    core::Task<level::DailyMonthWords> GetMonthWords(int year, int m, core::CancellationToken) override {
        // The same words are returned for whatever month is asked, stamped with the requested year
        // and month. Working on a copy leaves the test's own data unchanged.
        auto copy = month;
        copy.year = year;
        copy.month = m;
        return core::Tasks::FromResult(std::move(copy));
    }
};

struct FakeUser : level::IWordUser {
    // Empty means that there is no user id, which is the state a test starts in.
    std::optional<std::string> id;
    std::optional<std::string> UserId() const override { return id; }
};

// Only the details matter to the escaping word.
class FakeLevel : public level::ILevel {
public:
    // The details exist from the start, so the escaping word can store its target in them. The
    // base stays null until a test sets one.
    FakeLevel() : details_(std::make_shared<level::LevelDetails>()) {}
    const std::shared_ptr<level::LevelBase>& LevelBase() const override { return base_; }
    void SetLevelBase(std::shared_ptr<level::LevelBase> b) override { base_ = std::move(b); }
    const std::shared_ptr<level::LevelDetails>& LevelDetails() const override { return details_; }
    void SetLevelDetails(std::shared_ptr<level::LevelDetails> d) override { details_ = std::move(d); }
    level::ILevelHandler<ILevel>* LevelHandler() const override { return nullptr; }
    void SetLevelHandler(level::ILevelHandler<ILevel>*) override {}
    void Init(level::ILevelHandler<ILevel>*) override {}
    core::Task<bool> LoadLevel(bool, level::LoadProgress) override { return core::Tasks::FromResult(true); }
    core::Task<bool> UnloadLevel() override { return core::Tasks::FromResult(true); }
    std::int32_t Score() const override { return 0; }
    void SetScore(std::int32_t) override {}
    void SetAssistedTargetWord(const std::u16string&) override {}
    void SetAssistedTargetWordForHint(std::int32_t) override {}
    bool IsCompleted() const override { return false; }
    bool didShowAds() const override { return false; }
    void SetDidShowAds(bool) override {}

private:
    std::shared_ptr<level::LevelBase> base_;
    std::shared_ptr<level::LevelDetails> details_;
};

// One answer list "popular" of `letterCount` letters with the given sublists; the dictionary holds them all.
inline level::WordData MakeWordData(const std::string& language, std::int32_t letterCount,
                                    const std::vector<std::vector<std::u16string>>& sublists) {
    level::WordData data;
    data.language = language;
    level::TargetWords list;
    list.ID = "popular";
    for (const auto& s : sublists) {
        list.popularitySubLists.push_back({s});
        // Words are appended as they come, so a word found in two sublists is in the dictionary
        // twice.
        data.dictionary.insert(data.dictionary.end(), s.begin(), s.end());
    }
    // Both sublists end up in a single answer list; the given letter count is taken as it is and
    // not compared with the words.
    data.targetWordSets.push_back(level::TargetWordSet{letterCount, {list}});
    return data;
}

} // namespace wordtest
