// The word service built the way the main scene's container builds it, over the real player data,
// signal bus and configuration record.
#include <gtest/gtest.h>

#include "cloud/content/IDailyController.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/haptics/Haptics.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/save/SaveService.h"
#include "level/words/WordService.h"
#include "level/words/WordTestFakes.h"
#include "support/TempFolder.h"

namespace {

// Turns a constructor the container cannot satisfy into a build error instead of a failure when
// the scene resolves it.
static_assert(core::detail::Instantiable<level::WordService>(), "the container must be able to build it");

// Answers any month with a single entry, key 0 for the first day, holding a German word only. An
// English player therefore finds an entry without a word in the right language.
struct OneMonthDaily : cloud::IDailyController {
    core::Task<cloud::MonthWords> GetMonthWords(int year, int month, core::CancellationToken) override {
        cloud::MonthWords words(year, month);
        words.dailyWords.emplace_back(0);
        words.dailyWords.back().words.emplace_back("de", "blume");
        return core::Tasks::FromResult(std::move(words));
    }
};

class WordServiceWiringTest : public ::testing::Test {
protected:
    // The data path is pointed into the temp folder and created before the save service exists, so
    // files written under that path stay inside the test.
    WordServiceWiringTest() {
        engine::Paths::SetPersistentDataPath(temp.path() / "data");
        engine::Files::CreateFolders(temp.path() / "data");
        save = std::make_shared<foundation::SaveService>();
        data = std::make_shared<foundation::DataService>(save, bus);
        // Declared before a service subscribes. Subscribers are optional because one test fires
        // the signal after the service has let go of it.
        bus->DeclareSignal<foundation::LocaleChangedSignal>().OptionalSubscriber();

        auto en = wordtest::MakeWordData("en", 5, {{u"CRANE", u"PLAGE"}});
        en.targetWordSets[0].targetWords.push_back({"rare", {{{u"\u00C9CRAN"}}}});
        settings->wordDataList.push_back(std::make_shared<const level::WordData>(std::move(en)));
        settings->wordDataList.push_back(
            std::make_shared<const level::WordData>(wordtest::MakeWordData("fr", 5, {{u"FLEUR"}})));
        // TargetWordSet is JSON inside a JSON string, hence the escaped quotes. It selects "rare"
        // for five letters, so CRANE and PLAGE are not handed out as answers.
        configs = std::make_shared<foundation::StandardSetupConfigs>(
            core::FromJson<foundation::StandardSetupConfigData>(
                core::Json::parse(
                    R"({"TargetWordSet": "[{\"id\":\"rare\",\"letterCount\":5}]", "DailySeed": 1})"),
                "test"));
    }
    // Lets go of users before what they use: the service, then the data, then the save service the
    // data was built on, while bus and temp folder still exist.
    ~WordServiceWiringTest() override {
        service.reset();
        data.reset();
        save.reset();
    }

    // Two dependencies are null, and the service has to work without them. Initialize is left to
    // the test.
    std::shared_ptr<level::WordService> Make() {
        return std::make_shared<level::WordService>(settings, data, bus, nullptr,
                                                    std::make_shared<OneMonthDaily>(), nullptr, configs);
    }

    engine::FrameLoop loop;
    test::TempFolder temp;
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<foundation::SaveService> save;
    std::shared_ptr<foundation::DataService> data;
    std::shared_ptr<level::WordService::Settings> settings = std::make_shared<level::WordService::Settings>();
    std::shared_ptr<foundation::StandardSetupConfigs> configs;
    std::shared_ptr<level::WordService> service;
};

TEST_F(WordServiceWiringTest, PlaysThroughThePlayerDataAndTheConfiguration) {
    service = Make();
    service->Initialize();
    EXPECT_TRUE(data->IsTargetWordSeedIndexDecided());

    // The configured list "rare" serves five letters.
    EXPECT_EQ(service->GetTargetWord(5, 0), u"\u00C9CRAN");
    // "rare" holds one word, so a single pick finishes the sublist and moves the index on.
    EXPECT_EQ(data->TargetWordSublistIndex(), 1);
    service->SaveWordAsUsed(u"\u00C9CRAN");
    EXPECT_EQ(data->UsedTargetWords(), (std::vector<std::string>{"\xC3\x89"
                                                                 "CRAN"}));
    EXPECT_TRUE(service->HasUsed(u"\u00C9CRAN"));

    // A day without a word of the current language falls back to the date seed ("Same").
    core::LogCapture log;
    auto daily = service->GetDailyTargetWord(2026, 5, 1, 5);
    ASSERT_TRUE(daily.IsCompleted());
    EXPECT_EQ(daily.Result(), u"\u00C9CRAN");
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "Firebase daily word is not found!"));
    // Both values are as the first pick left them: the date seed does not touch the walk.
    EXPECT_EQ(data->TargetWordIndex(), 0);
    EXPECT_EQ(data->TargetWordSublistIndex(), 1);
}

TEST_F(WordServiceWiringTest, FollowsTheLocaleSignalUntilDisposed) {
    service = Make();
    service->Initialize();
    loop.RunFrames(3);
    EXPECT_TRUE(service->IsWord(u"crane"));
    bus->Fire(foundation::LocaleChangedSignal{"en", "fr"});
    loop.RunFrames(3);
    EXPECT_TRUE(service->IsWord(u"fleur"));
    EXPECT_FALSE(service->IsWord(u"crane"));

    service->Dispose();
    // With the handler gone, the switch back to "en" must have no effect; the word data stays
    // readable after Dispose.
    bus->Fire(foundation::LocaleChangedSignal{"fr", "en"});
    loop.RunFrames(3);
    EXPECT_EQ(service->CurrentWordData()->language, "fr");
}

} // namespace
