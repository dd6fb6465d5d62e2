// The daily page's trophies on 14 March 2025 with the first week won: the first trophy is claimable,
// is recorded once, and its popup pays its gems once however often the claim button is tapped.
#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/json/JsonReader.h"
#include "core/signals/SignalBus.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/ScreenSignals.h"
#include "screens/daily/DailyClaimRewardPopup.h"
#include "screens/daily/DailyPage.h"
#include "screens/daily/DailyPageTemplate.h"
#include "screens/daily/DailyPorts.h"
#include "support/NullUserController.h"
#include "support/SceneFixture.h"

namespace {

using namespace std::chrono;

// Keeps every trophy mask that is written, in order, so a test sees both the value and the number
// of writes.
struct Users : testsupport::NullUserController {
    std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
    std::vector<std::int32_t> trophyWrites;
    std::shared_ptr<cloud::User> User() const override { return user; }
    core::Task<void> SetDailyTrophies(int, int, std::int32_t mask, core::CancellationToken) override {
        trophyWrites.push_back(mask);
        co_return;
    }
};

// Adds one entry for each payment, so a double payment shows up as a second entry and not as a
// larger sum.
struct Gems : screens::IDailyRewards {
    std::vector<int> paid;
    void AddGems(int amount, const std::string&, engine::Vector2) override { paid.push_back(amount); }
};

// The order in the constructor matters: the clock, the user's wins and all bindings are in place
// before the page is built, injected, switched on and shown, because the page works out its
// trophies and dot from them.
struct DailyClaimTest : testsupport::SceneFixture {
    DailyClaimTest() {
        // Noon on the 14th makes March 2025 the page's month, which the progress key below has to
        // match.
        loop.clock().SetUtcStart(sys_days{2025y / 3 / 14} + hours(12));
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        users->user->currentLevelIndex = 5;
        // 0x7F sets seven bits, the 1st to the 7th, so today is not among the won days.
        users->user->SetDailyProgress({{"2025/03/01", 0x7F}});
        auto bus = std::make_shared<core::SignalBus>();
        bus->DeclareSignal<screens::DateCellClickedSignal>();
        bus->DeclareSignal<screens::DailyLevelStatusChangedSignal>();
        // Subscribed before the page appears, or its first dot signal would be missed. The
        // subscription is declared after dots and is therefore destroyed before the list its
        // callback writes to.
        dotSubscription = bus->Subscribe<screens::DailyLevelStatusChangedSignal>(
            [this](const screens::DailyLevelStatusChangedSignal& s) { dots.push_back(s.IsDailyAvailable); });
        container->Bind<core::SignalBus>().FromInstance(bus);
        container->Bind<cloud::IUserController>().FromInstance(users);
        container->Bind<screens::IDailyRewards>().FromInstance(gems);
        container->Bind<foundation::StandardSetupConfigs>().FromInstance(
            std::make_shared<foundation::StandardSetupConfigs>(core::FromJson<foundation::StandardSetupConfigData>(
                core::Json{{"DailyChallengeClaimRewards", "[2,3,5]"}, {"DailyChallengeDaysRequiredToWin", "[7,14]"}},
                "test")));
        container->Initialize();
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        page = &screens::BuildDailyPage(canvas.transform());
        // Comes before SetActive and Appear, so the page has its dependencies when its own code
        // starts to run.
        foundation::InjectTreeFrom(page->gameObject(), *container);
        page->gameObject().SetActive(true);
        page->Appear();
        RunFrames(10);
    }

    // Each call makes a new popup for trophy 0 on the same page, so two popups share the page's
    // record of what is claimed but not each other's state.
    screens::DailyClaimRewardPopup& Popup() {
        auto& object = engine::GameObject::Create("Claim");
        auto& popup = object.AddComponent<screens::DailyClaimRewardPopup>();
        foundation::InjectTreeFrom(object, *container);
        popup.SetData(page, 0, nullptr, "Bronze");
        return popup;
    }

    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<Users> users = std::make_shared<Users>();
    std::shared_ptr<Gems> gems = std::make_shared<Gems>();
    std::vector<bool> dots;
    core::Subscription dotSubscription;
    screens::DailyPage* page = nullptr;
};

TEST_F(DailyClaimTest, TheFirstWeekMakesTheFirstTrophyClaimableAndTheDotShows) {
    EXPECT_EQ(page->TotalCompleted(), 7);
    // March has 31 days, which is the last threshold.
    EXPECT_EQ(page->GetProgressBar().winCounts, (std::vector<int>{7, 14, 31}));
    ASSERT_FALSE(page->badges.empty());
    EXPECT_TRUE(page->badges[0].claimObject->activeSelf());
    EXPECT_FALSE(page->badges[1].claimObject->activeSelf());
    ASSERT_FALSE(dots.empty());
    // The last signal is the one that counts, as the page may send more than one while it appears.
    EXPECT_TRUE(dots.back()) << "today is not won";
}

TEST_F(DailyClaimTest, ATrophyIsRecordedOnce) {
    EXPECT_TRUE(page->OnTrophyClaimButtonConfirmed(0));
    // The second call returns false and writes nothing; that answer tells the caller the trophy
    // was already taken.
    EXPECT_FALSE(page->OnTrophyClaimButtonConfirmed(0));
    // Trophy 0 is bit 0, so the mask written is 1.
    EXPECT_EQ(users->trophyWrites, (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(page->badges[0].claimObject->activeSelf());
    EXPECT_TRUE(page->badges[0].claimedBadge->activeSelf());
}

TEST_F(DailyClaimTest, TheClaimPopupPaysOnceForRepeatedTapsAndAnotherPopupPaysNothing) {
    auto& popup = Popup();
    popup.OnClaimButtonClicked();
    // No frame runs between the two taps, so the second one arrives before anything the first
    // started can finish over time.
    popup.OnClaimButtonClicked();
    // Gives the claim time to play out before the payments are counted.
    RunSeconds(4);
    EXPECT_EQ(gems->paid, (std::vector<int>{14})) << "2 gems for each of the 7 days, once";
    // A popup still open from before the claim (a second one) finds the trophy taken.
    auto& again = Popup();
    // This popup has not been tapped before, so only the page's record of the claim can stop it
    // from paying.
    again.OnClaimButtonClicked();
    RunSeconds(4);
    // Both counts are unchanged from the first claim: no second payment and no second write.
    EXPECT_EQ(gems->paid.size(), 1u);
    EXPECT_EQ(users->trophyWrites.size(), 1u);
}

} // namespace
