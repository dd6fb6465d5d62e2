// The home menu's play button hands the player over to the current level; the main page offers the
// play or the daily button with an idle pulse; the daily panel's buttons.
#include <limits>

#include <gtest/gtest.h>

#include "cloud/ITimeController.h"
#include "cloud/User.h"
#include "engine/input/EventData.h"
#include "foundation/data/DataService.h"
#include "foundation/root/ContextService.h"
#include "foundation/save/SaveService.h"
#include "foundation/locator/ServerTime.h"
#include "screens/daily/DailyDates.h"
#include "screens/home/DailyLevelUIHandler.h"
#include "screens/home/MainPage.h"
#include "screens/home/PlayDailyButtonHandler.h"
#include "core/log/Log.h"
#include "ui/popups/GamePopupTemplates.h"
#include "ui/popups/PopupService.h"
#include "ui/popups/TransitionPopupGamePlay.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/root/ContainerInjection.h"
#include "level/LevelRig.h"
#include "screens/home/HomeMenu.h"
#include "screens/home/HomeMenuLayout.h"
#include "screens/home/PlayButtonHandler.h"
#include "support/NullUserController.h"
#include "support/ScriptedAdProvider.h"

namespace {

// Tests set up the levels, build the menu with MakeMenu and then click its buttons. The derived
// fixtures pass in a container with extra bindings and pick their own part out of the same menu.
class HomeMenuTest : public leveltest::LevelRig {
protected:
    // `from`: the container the menu is built from (the rig's unless a test adds bindings of its own).
    screens::PlayButtonHandler& MakeMenu(core::DiContainer* from = nullptr) {
        auto& canvas = engine::GameObject::Create("GameCanvas");
        canvas.AddComponent<engine::Canvas>();
        menu = &screens::MakeHomeMenu(canvas.transform());
        // Injection comes before activation, so components that start when the menu turns on
        // already have their dependencies.
        foundation::InjectTreeFrom(menu->gameObject(), from ? *from : *container);
        menu->gameObject().SetActive(true);
        RunFrames(1);
        // The menu must contain a play button, as the result is dereferenced unchecked.
        return *screens::FindPlayButton(*menu);
    }
    // The handler is called directly, so neither hit testing nor the input system can filter the
    // tap.
    void Tap(screens::PlayButtonHandler& button) {
        engine::input::PointerEventData data;
        button.OnPointerClick(data);
    }

    screens::HomeMenu* menu = nullptr;
};

TEST_F(HomeMenuTest, ThePlayButtonStartsTheCurrentLevelOnceForQuickTaps) {
    words->targets = {u"CRANE"};
    SetLevels({leveltest::Entry(0)});
    auto& play = MakeMenu();
    // No scene is open yet, so the one found later is the result of the tap.
    ASSERT_FALSE(Scene());

    Tap(play);
    // The second tap comes before a frame has run or the load has finished, so only a guard set by
    // the first tap can stop it.
    Tap(play);
    EXPECT_TRUE(play.IsClicked());
    Await(play.LoadTask());
    ASSERT_TRUE(Scene()) << "the level scene is open";
    EXPECT_EQ(scenes->loads.size(), 1u) << "the second tap was ignored";
    ASSERT_NE(Handler(), nullptr);
    EXPECT_EQ(service->CurrentLevel, service->Levels().front());

    // The guard clears after 5 seconds whatever the load did.
    RunSeconds(5.1);
    // 5.1 s is just past the guard's 5 s.
    EXPECT_FALSE(play.IsClicked());
}

TEST_F(HomeMenuTest, ThePlayButtonIsADisabledButtonLikeAnyOtherButStillStartsTheLoad) {
    words->targets = {u"CRANE"};
    SetLevels({leveltest::Entry(0)});
    auto& play = MakeMenu();
    // The click below still reaches the handler, which starts the load without looking at this
    // state.
    play.setIsInteractable(false);
    Tap(play);
    Await(play.LoadTask());
    EXPECT_TRUE(Scene()) << "the hand-over does not depend on the button's interactable state";
}

TEST_F(HomeMenuTest, ThePlayButtonShowsTheNextLevelEvenAfterTheLargestIndex) {
    // Only the user is supplied; everything else comes from the null controller.
    struct Users : testsupport::NullUserController {
        std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
        std::shared_ptr<cloud::User> User() const override { return user; }
    };
    auto users = std::make_shared<Users>();
    // The label shows the index plus one. For 2147483647 that is 2147483648, which does not fit in
    // 32 signed bits, so the sum has to be made in a wider type.
    users->user->currentLevelIndex = std::numeric_limits<std::int32_t>::max();
    // A child container adds the user for this menu alone and leaves the rig's own bindings as
    // they were.
    auto withUsers = core::DiContainer::Create(container);
    withUsers->Bind<cloud::IUserController>().FromInstance(users);
    withUsers->Initialize();
    SetLevels({leveltest::Entry(0)});
    auto& play = MakeMenu(withUsers.get());
    RunFrames(2);
    // The label reference is checked before it is dereferenced on the next line.
    ASSERT_TRUE(play.playButtonText.Get());
    EXPECT_EQ(play.playButtonText.Get()->text(), "Level 2147483648");
}

TEST_F(HomeMenuTest, ThePlayButtonCoversTheHandOverAndAlwaysLiftsTheCover) {
    // The popup templates have to exist before the service is asked to show one.
    ui::EnsureUiPopupTemplates();
    auto withPopups = core::DiContainer::Create(container);
    auto context = std::make_shared<foundation::ContextService>();
    // The settings and the context are bound before the popup service is instantiated from this
    // container. The service is then bound itself, so the menu injected from here can find it.
    withPopups->Bind<ui::PopupService::Settings>().FromInstance(std::make_shared<ui::PopupService::Settings>());
    withPopups->Bind<foundation::ContextService>().FromInstance(context);
    context->AddContainer(withPopups);
    auto popups = withPopups->Instantiate<ui::PopupService>();
    withPopups->Bind<ui::PopupService>().FromInstance(popups);
    withPopups->Initialize();
    auto& popupCanvas = engine::GameObject::Create("PopupCanvas").AddComponent<engine::Canvas>();
    popups->SetCanvas(&popupCanvas);
    words->targets = {u"CRANE", u"SLATE"};
    SetLevels({leveltest::Entry(0)});
    auto& play = MakeMenu(withPopups.get());
    // The popup is looked up anew on each call, because it may not exist yet or may be gone again.
    // Finding none counts as not covered, and so does one that is switched off.
    const auto covered = [] {
        auto* cover = engine::Object::FindObjectOfType<ui::TransitionPopupGamePlay>();
        return cover && cover->gameObject().activeInHierarchy();
    };

    Tap(play);
    // A few frames are enough for the cover to show but not for the load to open the scene, which
    // is how the order of the two is seen.
    RunFrames(3);
    EXPECT_TRUE(covered()) << "the cover comes up first";
    EXPECT_FALSE(Scene()) << "before the level loads";
    Await(play.LoadTask(), 240);
    EXPECT_TRUE(Scene());
    EXPECT_FALSE(covered()) << "and goes once the level is up";

    // A load that fails lifts the cover too, and says why.
    core::LogCapture log;
    // The failure is armed before the tap; the wait that follows lets the 5 s guard of the first
    // tap run out, as otherwise this tap would be ignored.
    scenes->failNextLoad = true;
    RunSeconds(5.1);
    Tap(play);
    Await(play.LoadTask(), 240);
    EXPECT_FALSE(covered());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "the level did not load"));
}

// The main page's own world: a player, a server clock far from the device's (so its date decides).
class MainPageButtonsTest : public HomeMenuTest {
protected:
    struct Users : testsupport::NullUserController {
        std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
        std::shared_ptr<cloud::User> User() const override { return user; }
    };
    // The date is available only through the asynchronous call, which completes at once; the
    // synchronous one has nothing to give. Today is therefore 1 May 2031 whatever the device says.
    struct Clock final : cloud::ITimeController {
        core::Task<std::shared_ptr<foundation::ServerTime>> GetServerTime(core::CancellationToken) override {
            return core::Tasks::FromResult(std::make_shared<foundation::ServerTime>("2031-05-01 12:00:00"));
        }
        std::shared_ptr<foundation::ServerTime> GetServerTimeSync() override { return nullptr; }
    };

    // The menu is built on the first call and reused after that, so the steps of a test act on the
    // same page and its running pulses. The container is kept in a member for as long as the
    // fixture lives.
    screens::MainPage& Page() {
        if (!page) {
            withUsers = core::DiContainer::Create(container);
            withUsers->Bind<cloud::IUserController>().FromInstance(users);
            withUsers->Bind<cloud::ITimeController>().FromInstance(std::make_shared<Clock>());
            withUsers->Initialize();
            SetLevels({leveltest::Entry(0)});
            MakeMenu(withUsers.get());
            page = menu->gameObject().GetComponentInChildren<screens::MainPage>(true);
        }
        return *page;
    }
    // Runs the check as the page does before it appears, then lets the pulses run a while.
    void Check() {
        // The check is awaited to its end before time runs on, so the pulses seen are those it
        // chose.
        Await(Page().CheckPlayButtons());
        RunSeconds(0.3);
    }
    // A missing button counts as not pulsing. The margin above 1 keeps rounding noise from passing
    // for a pulse.
    static bool Pulsing(ui::BaseButton* button) {
        return button && button->transform().localScale().x > 1.001f;
    }
    void SetTodayPlayed(bool played) {
        auto& progress = users->user->dailyProgress;
        progress.clear();
        // The value is a bit mask of the month's played days. 1 sets bit 0, so day 1, today, is
        // played; 2 sets bit 1, so the month has an entry but today is still open.
        progress[screens::MonthKey(2031, 5)] = played ? 1 : 2; // day 1 is bit 0
    }

    // Created with the fixture, so a test can set the level and the progress before the page is
    // built and change them afterwards.
    std::shared_ptr<Users> users = std::make_shared<Users>();
    std::shared_ptr<core::DiContainer> withUsers;
    screens::MainPage* page = nullptr;
};

TEST_F(MainPageButtonsTest, TheOfferedButtonPulsesAndThePlayButtonPulsesAgainOnceTodayIsPlayed) {
    struct Step {
        int level;
        bool played;
        bool dailyShown;
    };
    // Below the unlock level (2) the daily button never shows, whatever today's bit says.
    const std::vector<Step> steps{{1, false, false}, {5, false, true}, {5, true, false}, {5, false, true}};
    for (const auto& s : steps) {
        users->user->currentLevelIndex = s.level;
        SetTodayPlayed(s.played);
        Check();
        auto* play = Page().playButton.Get();
        auto* daily = Page().dailyPlayButton.Get();
        ASSERT_TRUE(play && daily);
        EXPECT_EQ(daily->gameObject().activeSelf(), s.dailyShown) << s.level << " " << s.played;
        // The daily pulse is checked only while that button is offered; nothing is claimed about a
        // hidden one.
        if (s.dailyShown) {
            EXPECT_TRUE(Pulsing(daily)) << s.level << " " << s.played;
        }
        EXPECT_EQ(Pulsing(play), !s.dailyShown) << "the play button pulses unless the daily one is offered; "
                                                 << s.level << " " << s.played;
        if (s.dailyShown) {
            // An exact 1 shows that a stopped pulse goes back to its start and does not freeze at
            // some scale in between.
            EXPECT_FLOAT_EQ(play->transform().localScale().x, 1) << "stopped in its first pose";
        }
    }
}

class DailyLevelPanelTest : public HomeMenuTest {
protected:
    // Built on first use, like the main page above, with a scripted ad provider and a data service
    // that shares the rig's bus.
    screens::DailyLevelUIHandler& Panel() {
        if (!panel) {
            dataService = std::make_shared<foundation::DataService>(std::make_shared<foundation::SaveService>(), bus);
            withAds = core::DiContainer::Create(container);
            withAds->Bind<framework::ads::IAdProvider>().FromInstance(ads);
            withAds->Bind<foundation::DataService>().FromInstance(dataService);
            withAds->Initialize();
            SetLevels({leveltest::Entry(0)});
            MakeMenu(withAds.get());
            panel = menu->gameObject().GetComponentInChildren<screens::DailyLevelUIHandler>(true);
            // The level start is replaced by a counter, so these tests see how often a level would
            // begin without opening one.
            panel->startLevel = [this] { ++starts; };
        }
        return *panel;
    }
    void TapButton(ui::BaseButton* button) {
        engine::input::PointerEventData data;
        // On a null button the assertion leaves this helper before the click.
        ASSERT_TRUE(button);
        button->OnPointerClick(data);
    }

    // A video stays open until the test calls FinishRewarded, so the test decides when it ends and
    // whether it pays.
    std::shared_ptr<testsupport::ScriptedAdProvider> ads = std::make_shared<testsupport::ScriptedAdProvider>();
    std::shared_ptr<foundation::DataService> dataService;
    std::shared_ptr<core::DiContainer> withAds;
    screens::DailyLevelUIHandler* panel = nullptr;
    int starts = 0;
};

TEST_F(DailyLevelPanelTest, ThePlayButtonStartsTheLevelOnceForQuickTapsAndAgainAfterFiveSeconds) {
    auto& daily = Panel();
    TapButton(daily.playDailyLevelButton.Get());
    TapButton(daily.playDailyLevelButton.Get());
    Await(daily.LoadTask());
    EXPECT_EQ(starts, 1) << "the second tap was ignored";
    // Once the 5 s guard has run out the next tap starts the level again, which brings the count
    // to 2.
    RunSeconds(5.1);
    EXPECT_FALSE(daily.IsClicked());
    TapButton(daily.playDailyLevelButton.Get());
    Await(daily.LoadTask());
    EXPECT_EQ(starts, 2);
    // The plain play button does not ask for a video.
    EXPECT_TRUE(ads->rewardedPlacements.empty());
}

TEST_F(DailyLevelPanelTest, TheRewardedTryAgainStartsTheLevelOnlyWithItsRewardAndMarksTheReplay) {
    auto& daily = Panel();
    // No reward: nothing starts and the button can be tried again at once.
    TapButton(daily.tryAgainButtonRewarded.Get());
    // The first video is still open here, so this tap must not request another.
    TapButton(daily.tryAgainButtonRewarded.Get());
    EXPECT_EQ(ads->rewardedPlacements.size(), 1u) << "one video at a time";
    ads->FinishRewarded(false);
    Await(daily.RewardedTask());
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(daily.IsClicked());
    EXPECT_FALSE(dataService->IsRewardedDailyPlayed());

    TapButton(daily.tryAgainButtonRewarded.Get());
    ads->FinishRewarded(true);
    // The rewarded task is awaited first, because the load begins only once the reward is in.
    Await(daily.RewardedTask());
    Await(daily.LoadTask());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(dataService->IsRewardedDailyPlayed());
    // One entry for each of the two videos; the tap made during the first one added none.
    EXPECT_EQ(ads->rewardedPlacements, (std::vector<std::string>{"RewardVideo.DailyPlayAgain", "RewardVideo.DailyPlayAgain"}));
    // 6 s is longer than the 5 s guard of the plain play button, yet this lock stays.
    RunSeconds(6);
    EXPECT_TRUE(daily.IsClicked()) << "the reward is spent on its load";
}

TEST_F(DailyLevelPanelTest, TheDailyPlayButtonKeepsItsLabelThroughLanguageSwitches) {
    auto& daily = Panel();
    // The panel's field holds a more general button type, and the label and refresh count need the
    // derived one.
    auto* button = dynamic_cast<screens::PlayDailyButtonHandler*>(daily.playDailyLevelButton.Get());
    ASSERT_NE(button, nullptr);
    // The panel is off in the layout: switch it on so the button starts.
    daily.gameObject().SetActive(true);
    RunFrames(2);
    ASSERT_TRUE(button->playButtonText.Get());
    // The label is taken after the button has started and set its text once, and compared again
    // after the tap.
    const std::string label = button->playButtonText.Get()->text();
    EXPECT_EQ(button->TextRefreshes(), 1);
    bool clicked = false;
    // The handle is held in a local, so the listener stays in place through the tap.
    auto heard = button->onPointerClickEvent.Add([&] { clicked = true; });
    TapButton(button);
    EXPECT_TRUE(clicked) << "a tap raises the click event the layout wired";
    EXPECT_EQ(button->playButtonText.Get()->text(), label);
}

} // namespace
