// The free-gem tile: a free claim, then a claim for an ad, then a cooldown whose countdown brings the
// free claim back.
#include <gtest/gtest.h>

#include "StoreRig.h"
#include "cloud/User.h"
#include "core/time/DeviceClock.h"
#include "engine/scene/Templates.h"
#include "foundation/locator/ServerTime.h"
#include "store/StoreInstaller.h"
#include "store/StoreTemplates.h"
#include "store/showcases/FreeGemShowCase.h"
#include "ui/buttons/BaseButton.h"

namespace {

using store::ClaimState;

// A profile whose free-gem date changes at once, as the real one does.
struct FreeGemUser : economytest::RecordingUserController {
    // Every date written, in order, so a test can check both that a write happened and what the
    // last one was.
    std::vector<std::int64_t> targets;
    // Finishes at once, so the tile never has to wait for the profile and the new date is readable
    // right after the call.
    core::Task<void> SetTargetFreeGemClaimDate(std::int64_t target, core::CancellationToken) override {
        targets.push_back(target);
        user->targetFreeGemDate = target;
        return core::Tasks::CompletedTask();
    }
};

class FreeGemShowCaseTest : public storetest::StoreRig {
protected:
    FreeGemShowCaseTest() {
        store::StoreInstaller::Install(*container);
        // The amount is what the tile shows as "x50" and what a single claim adds to the gems.
        PublishConfigs({{"freeGemAmount", 50}, {"freeGemActivateMinute", 60}});
    }
    // Builds a fresh tile each time over the same data service and profile, so a second call shows
    // what a rebuilt store would. Injection happens during instantiation; Construct then puts in
    // the recording profile before SetData gives the tile its record.
    store::FreeGemShowCase& Tile() {
        auto* root = engine::Templates::Instantiate(store::templates::FreeGemShowCase, &canvas->transform(),
                                                    foundation::InjectFromHook(container));
        auto& tile = *root->GetComponent<store::FreeGemShowCase>();
        tile.Construct({}, core::Optional<cloud::IUserController>(freeGemUser), {}, {}, container);
        auto record = std::make_shared<store::FreeGemShowCaseData>();
        record->showCaseName = "freeGems";
        tile.SetData(record);
        RunFrames(3);
        return tile;
    }
    static std::int64_t NowTicks() {
        // Uses the device clock's local time, so target dates and comparisons in these tests share
        // one time base.
        return foundation::ServerTime::ToTicks(core::DeviceClock::Current().localNow());
    }
    std::shared_ptr<FreeGemUser> freeGemUser = std::make_shared<FreeGemUser>();
};

TEST_F(FreeGemShowCaseTest, TheFreeClaimGivesGemsOnceAndOpensTheClaimForAnAd) {
    Counter(foundation::CurrencyID::GemID);
    auto& tile = Tile();
    EXPECT_EQ(tile.CurrentClaimState(), ClaimState::Free);
    EXPECT_TRUE(tile.freeButton->gameObject().activeSelf());
    EXPECT_EQ(tile.gemAmountTMP->text(), "x50");
    tile.OnFreeClaimButtonPressed();
    // The second press lands while the first claim is still running. The total of 50 below, not
    // 100, shows that it is ignored.
    tile.OnFreeClaimButtonPressed();
    RunSeconds(4);
    EXPECT_EQ(tile.CurrentClaimState(), ClaimState::Rewarded);
    EXPECT_TRUE(tile.rewardedButton->gameObject().activeSelf());
    EXPECT_FALSE(tile.freeButton->gameObject().activeSelf());
    EXPECT_EQ(Currency(foundation::CurrencyID::GemID).Currency(), 50);
    EXPECT_TRUE(data->IsFreeGemsClaimed());
    EXPECT_FALSE(tile.IsClicked());

    // A new tile (the store built again) starts where the cycle is.
    EXPECT_EQ(Tile().CurrentClaimState(), ClaimState::Rewarded);
}

TEST_F(FreeGemShowCaseTest, TheCooldownCountsDownAndItsEndBringsTheFreeClaimBack) {
    // The claimed flag together with a date in the future means cooldown. In the test above the
    // same flag led to the claim for an ad instead.
    data->SetIsFreeGemsClaimed(true);
    // 61 seconds and not 60, so the label still reads one full minute after the few frames that
    // Tile runs.
    freeGemUser->user->targetFreeGemDate = NowTicks() + 61 * store::FreeGemShowCase::TicksPerSecond;
    auto& tile = Tile();
    EXPECT_EQ(tile.CurrentClaimState(), ClaimState::Claimed);
    EXPECT_TRUE(tile.lockedButton->gameObject().activeSelf());
    EXPECT_EQ(tile.countDownTMP->text(), "00hour-h 01minute-m");
    // One second more than the cooldown, so its end falls inside the run.
    RunSeconds(62);
    EXPECT_EQ(tile.CurrentClaimState(), ClaimState::Free);
    EXPECT_FALSE(data->IsFreeGemsClaimed());
    ASSERT_FALSE(freeGemUser->targets.empty());
    // The end of the cooldown also writes a date that is already past, so the profile no longer
    // holds a running countdown.
    EXPECT_LT(freeGemUser->targets.back(), NowTicks());
}

} // namespace
