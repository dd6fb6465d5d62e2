/*
 * Exercises the player data service over a real save service in a temporary folder. Properties go
 * through the service into keyed save entries, and the tests read the same keys straight from the
 * save service to pin their names and value kinds. Dark mode is the exception, since it is kept in
 * the player preferences. Defaults come from the code, from an optional configuration record, or
 * from the clock for dates. The keys are what existing saves are found by, so changing one loses
 * the stored value.
 */
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/app/Application.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/haptics/Haptics.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "support/TempFolder.h"

namespace {
using foundation::CurrencyID;
using foundation::DataService;
using foundation::DateTimeKind;
using foundation::SavedDate;
using foundation::SaveService;

// Builds a fresh save service and data service for each test. The temporary folder is declared
// first, so it is destroyed after both services.
class DataServiceTest : public ::testing::Test {
protected:
    DataServiceTest() {
        // The data path is set and its folder created before the save service is constructed, so
        // that service works inside the temporary folder.
        engine::Paths::SetPersistentDataPath(temp.path() / "data");
        engine::Files::CreateFolders(temp.path() / "data");
        // The version is fixed because it becomes part of the key of the version-based flag.
        engine::Application::SetVersion("2.4.0");
        save = std::make_shared<SaveService>();
        data = std::make_shared<DataService>(save, std::make_shared<core::SignalBus>());
    }
    ~DataServiceTest() override {
        // The data service goes first because it works on top of the save service.
        data.reset();
        save.reset();
    }

    test::TempFolder temp;
    std::shared_ptr<SaveService> save;
    std::shared_ptr<DataService> data;
};

TEST_F(DataServiceTest, FreshInstallDefaults) {
    EXPECT_TRUE(data->IsNewUser());
    EXPECT_TRUE(data->IsFirstShare());
    EXPECT_TRUE(data->IsFirstConnect());
    EXPECT_TRUE(data->IsHapticEnabled());
    EXPECT_TRUE(data->IsNotificationsEnabled());
    EXPECT_FALSE(data->IsColorBlindModeEnabled());
    // For leagues, the last lost level and the discount date, -1 means nothing stored yet, which
    // keeps 0 usable as a real value.
    EXPECT_EQ(data->League(), -1);
    EXPECT_EQ(data->OldLeague(), -1);
    EXPECT_EQ(data->LastLosedLevel(), -1);
    EXPECT_EQ(data->FakeDiscountDate(), -1);
    EXPECT_EQ(data->TargetWordIndex(), 0);
    EXPECT_EQ(data->HomePanelPageStartingIndex(), 2);
    EXPECT_EQ(data->LevelStartPopupTryAppearCounter(), 0);
    EXPECT_EQ(data->LocalUserID(), "");
    EXPECT_TRUE(data->UsedTargetWords().empty());
    // The configuration record's own defaults without a configuration.
    EXPECT_TRUE(data->IsDarkModeEnabled());
    EXPECT_FALSE(data->IsAppearingHintEnabled());
    // Reading never adds keys.
    EXPECT_EQ(save->Data().Count(), 0u);
}

TEST_F(DataServiceTest, PropertiesUseTheirKeysAndKinds) {
    data->SetIsNewUser(false);
    data->SetTargetWordIndex(12);
    data->SetUsedTargetWords({"CRANE", "SLATE"});
    data->SetLocalUserData("{\"a\":1}");
    data->SetWinStreak(3);
    // The fallback given to Get is the opposite of the stored value, so a missing or misnamed key
    // fails here instead of passing by accident.
    EXPECT_EQ(save->Get("Korvel.DataService.IsNewUser", true), false);
    EXPECT_EQ(save->Get("Korvel.DataService.TargetWordIndex", 0), 12);
    EXPECT_EQ(save->Get("Korvel.DataService.UsedTargetWords", std::vector<std::string>{}),
              (std::vector<std::string>{"CRANE", "SLATE"}));
    EXPECT_EQ(save->Get("Korvel.DataService.LocalUserData", ""), "{\"a\":1}");
    EXPECT_EQ(DataService::KeyOf("IsFirstShare"), "Korvel.DataService.IsFirstShare");

    // Values reach the file only at the save service's write, and come back.
    save->OnLostFocus();
    // A second save service starts from the file written just above, so these values come from
    // disk and not from the first service's memory.
    auto reloaded = std::make_shared<SaveService>();
    DataService again(reloaded, std::make_shared<core::SignalBus>());
    EXPECT_FALSE(again.IsNewUser());
    EXPECT_EQ(again.TargetWordIndex(), 12);
    EXPECT_EQ(again.WinStreak(), 3);
    EXPECT_EQ(again.UsedTargetWords().size(), 2u);
}

TEST_F(DataServiceTest, WinPercentageAndTotals) {
    // With no games played the percentage is 0, not the result of dividing by zero.
    EXPECT_EQ(data->WinPercentage(), 0.0f);
    EXPECT_EQ(data->TotalGameCount(), 0);
    data->SetWinCount(3);
    data->SetFailCount(1);
    // 3 wins of 3 + 1 games is 75 percent; the total is worked out from the two counts.
    EXPECT_EQ(data->WinPercentage(), 75.0f);
    EXPECT_EQ(data->TotalGameCount(), 4);
    data->SetWinCount(1);
    data->SetFailCount(2);
    EXPECT_FLOAT_EQ(data->WinPercentage(), 100.0f / 3.0f);
}

TEST_F(DataServiceTest, GuessCounts) {
    EXPECT_EQ(DataService::GuessCountKey(3), "Korvel.DataService.GuessCount.3");
    auto dict = data->GuessCountDict();
    // The dictionary has an entry for each row from "0" to "6" even when nothing was saved, so
    // callers can look up a row without checking for it first.
    ASSERT_EQ(dict.size(), 7u);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(dict.at(std::to_string(row)), 0);

    data->IncreaseGuessCount(3);
    data->IncreaseGuessCount(3);
    data->SetGuessCount(6, 9);
    data->SetGuessCount(8, 1); // outside the reported rows
    EXPECT_EQ(save->Get("Korvel.DataService.GuessCount.3", 0), 2);
    dict = data->GuessCountDict();
    // Setting row 8 is accepted, but the dictionary keeps its seven rows.
    EXPECT_EQ(dict.size(), 7u);
    EXPECT_EQ(dict.at("3"), 2);
    EXPECT_EQ(dict.at("6"), 9);
}

TEST_F(DataServiceTest, FreeBoostersAndPurchases) {
    struct Case {
        CurrencyID id;
        const char* key;
    };
    // Values outside the known currencies, here 42 and -1, fall back to "Gem" instead of failing.
    for (const auto& c :
         {Case{CurrencyID::GemID, "Gem"}, Case{CurrencyID::HintID, "Hint"}, Case{CurrencyID::CupID, "Cup"},
          Case{CurrencyID::PiggyBankID, "PiggyBank"}, Case{CurrencyID::LevelChestID, "LevelChest"},
          Case{CurrencyID::StarChestID, "StarChest"}, Case{CurrencyID::HammerID, "Hammer"},
          Case{CurrencyID::ArrowID, "Arrow"}, Case{CurrencyID::TargetID, "Target"},
          Case{CurrencyID::SkipID, "Skip"}, Case{static_cast<CurrencyID>(42), "Gem"},
          Case{static_cast<CurrencyID>(-1), "Gem"}})
        EXPECT_EQ(DataService::CurrencyKeyName(c.id), c.key);

    EXPECT_FALSE(data->IsFreeBoosterGiven(CurrencyID::HammerID));
    data->SetFreeBoosterGiven(CurrencyID::HammerID);
    // The flag sits under the currency's key name directly after the service prefix, so that name
    // must not collide with a property's name.
    EXPECT_TRUE(save->Get("Korvel.DataService.Hammer", false));
    EXPECT_TRUE(data->IsFreeBoosterGiven(CurrencyID::HammerID));
    EXPECT_FALSE(data->IsFreeBoosterGiven(CurrencyID::ArrowID));

    EXPECT_FALSE(data->DidPurchaseItem("remove-ads"));
    data->SetItemPurchased("remove-ads");
    // Purchases have their own "products." part in the key, which keeps product identifiers apart
    // from property names.
    EXPECT_TRUE(save->Get("Korvel.DataService.products.remove-ads", false));
    EXPECT_TRUE(data->DidPurchaseItem("remove-ads"));
    EXPECT_FALSE(data->DidPurchaseItem("piggy-bank"));
}

TEST_F(DataServiceTest, HapticsSwitch) {
    std::vector<bool> heard;
    (data->OnHapticStatusChanged += [&](bool on) { heard.push_back(on); }).Forget();
    // Calls recorded earlier are dropped, so the ones checked below come from the switch alone.
    engine::haptics::Haptics::ClearCalls();

    data->SetIsHapticEnabled(false);
    EXPECT_FALSE(data->IsHapticEnabled());
    EXPECT_FALSE(engine::haptics::Haptics::IsEnabled());
    EXPECT_EQ(heard, std::vector<bool>{false});
    const auto& calls = engine::haptics::Haptics::Calls();
    ASSERT_FALSE(calls.empty());
    // Switching off ends with a stop call, which cuts a vibration that is still running.
    EXPECT_EQ(calls.back().kind, engine::haptics::HapticCall::Kind::Stop);

    engine::haptics::Haptics::ClearCalls();
    data->SetIsHapticEnabled(true);
    EXPECT_TRUE(engine::haptics::Haptics::IsEnabled());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    for (const auto& call : engine::haptics::Haptics::Calls())
        EXPECT_NE(call.kind, engine::haptics::HapticCall::Kind::Stop);

    // Start-up applies the stored switch.
    data->SetIsHapticEnabled(false);
    // The engine switch is forced on against the stored false, so only Initialize can turn it off
    // again.
    engine::haptics::Haptics::SetEnabled(true);
    // Marking the old data as already imported keeps Initialize from starting that import here.
    data->SetHasEmigratedData(true);
    data->Initialize();
    EXPECT_FALSE(engine::haptics::Haptics::IsEnabled());
}

TEST_F(DataServiceTest, DarkModeLivesInThePreferences) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Korvel.DataService.IsDarkModeEnabled"));
    data->SetIsDarkModeEnabled(false);
    // The fallback -5 is neither 0 nor 1, so an absent key cannot look like a stored switch.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.DataService.IsDarkModeEnabled", -5), 0);
    EXPECT_FALSE(data->IsDarkModeEnabled());
    data->SetIsDarkModeEnabled(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.DataService.IsDarkModeEnabled", -5), 1);
    EXPECT_TRUE(data->IsDarkModeEnabled());
    engine::PlayerPrefs::SetInt("Korvel.DataService.IsDarkModeEnabled", 2); // only 1 means on
    EXPECT_FALSE(data->IsDarkModeEnabled());
    EXPECT_FALSE(save->Has("Korvel.DataService.IsDarkModeEnabled"));
}

TEST_F(DataServiceTest, ConfigurationGivesTheSwitchDefaults) {
    auto configs = std::make_shared<foundation::StandardSetupConfigs>();
    // Both values are the reverse of the record's own defaults, so the checks show that the
    // configuration was used.
    auto config = core::ParseJson(R"({"IsDarkModeEnabled": false, "HasAppearingHintButton": true})");
    ASSERT_TRUE(config);
    foundation::StandardSetupConfigData record;
    ReadJson(core::JsonReader(*config.value, "StandardSetupConfigData"), record);
    configs->SetConfigData(std::make_shared<foundation::StandardSetupConfigData>(record));

    // This service gets the configuration as its third argument; the fixture's service is built
    // without one.
    DataService configured(save, std::make_shared<core::SignalBus>(), configs);
    EXPECT_FALSE(configured.IsDarkModeEnabled());
    EXPECT_TRUE(configured.IsAppearingHintEnabled());
    // Once the player sets the switch, the stored value wins over the configuration's default of
    // true.
    configured.SetIsAppearingHintEnabled(false);
    EXPECT_FALSE(configured.IsAppearingHintEnabled());
    EXPECT_TRUE(save->Has("Korvel.DataService.IsAppearingHintEnabled"));
}

TEST_F(DataServiceTest, VersionBasedFlagStartsFalseForEachVersion) {
    EXPECT_EQ(DataService::VersionBasedDataChangeControlKey(),
              "Korvel.DataService.2.4.0.VersionBasedDataChangeControl");
    data->SetVersionBasedDataChangeControl(true);
    EXPECT_TRUE(data->VersionBasedDataChangeControl());
    // The key is built from the current version at each call, so a new version reads an empty key
    // and the flag of 2.4.0 is still there on return.
    engine::Application::SetVersion("2.5.0");
    EXPECT_FALSE(data->VersionBasedDataChangeControl());
    engine::Application::SetVersion("2.4.0");
    EXPECT_TRUE(data->VersionBasedDataChangeControl());
}

TEST_F(DataServiceTest, DatesAndTheirCodes) {
    engine::FrameLoop loop;
    const auto now = std::chrono::sys_days(std::chrono::year(2026) / 12 / 27) + std::chrono::hours(14);
    // A fixed start time makes the defaults that are counted back from now exact enough to
    // compare.
    loop.clock().SetUtcStart(now);

    // Defaults: one second ago as UTC; 102 days ago as a time without a kind.
    const SavedDate freeGem = data->TargetFreeGemDate();
    EXPECT_EQ(freeGem.kind, DateTimeKind::Utc);
    EXPECT_EQ(freeGem.ToUtc(), now - std::chrono::seconds(1));
    const SavedDate refresh = data->LastTokenRefreshDate();
    EXPECT_EQ(refresh.kind, DateTimeKind::Unspecified);
    // A time without a kind converts with no offset here, so 102 days of 24 hours match exactly.
    EXPECT_EQ(refresh.ToUtc(), now - std::chrono::hours(24 * 102));

    // The stored code: ticks in the low 62 bits, the kind in the top two.
    const SavedDate utc = SavedDate::FromUtc(now);
    // Ticks are 100 ns steps from the start of year 1. This instant is 1,798,380,000 seconds after
    // 1970, so 17,983,800,000,000,000 ticks are added to the 621,355,968,000,000,000 that 1970
    // itself stands at.
    EXPECT_EQ(utc.ticks, 639'339'768'000'000'000);
    data->SetTargetFreeGemDate(utc);
    EXPECT_EQ(save->Get("Korvel.DataService.TargetFreeGemDate", std::int64_t{0}),
              639'339'768'000'000'000 | (std::int64_t{1} << 62));
    EXPECT_EQ(data->TargetFreeGemDate(), utc);

    // A local time is kept as the same instant in UTC and read back as local.
    loop.clock().SetUtcOffsetSeconds(3600);
    // With an offset of 3600 seconds the local clock reads 15:00 while UTC is 14:00, so the local
    // ticks are one hour ahead.
    const SavedDate local{utc.ticks + 3600 * SavedDate::TicksPerSecond, DateTimeKind::Local};
    data->SetLastTokenRefreshDate(local);
    const auto code = save->Get("Korvel.DataService.LastTokenRefreshDate", std::int64_t{0});
    // Kind 2 sets the top bit and makes the signed code negative. The cast to unsigned comes
    // before the shift, since a signed shift would give -2.
    EXPECT_EQ(static_cast<std::uint64_t>(code) >> 62, 2u);
    // The mask clears the two kind bits, and what is left is the UTC tick count without the added
    // hour.
    EXPECT_EQ(static_cast<std::int64_t>(static_cast<std::uint64_t>(code) & 0x3FFFFFFFFFFFFFFFull), utc.ticks);
    EXPECT_EQ(data->LastTokenRefreshDate(), local);
    EXPECT_EQ(data->LastTokenRefreshDate().ToUtc(3600), now);
}

} // namespace
