// Avatars: the catalogue lookups, the purchase with gems and the selection, and the popup's cells
// through taps: owned ones are selected, buyable ones armed then bought, locked ones shake.
#include <gtest/gtest.h>

#include "EconomyRig.h"
#include "economy/avatars/AvatarPopup.h"
#include "economy/avatars/AvatarService.h"
#include "economy/avatars/AvatarUIItem.h"
#include "engine/scene/Templates.h"
#include "engine/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"

namespace {

using economytest::CurrencyID;

// Fills the avatar's fields in their declared order, so the two flags are easy to swap by mistake.
// The icon is the same for every entry because these tests tell avatars apart by id.
economy::Avatar Entry(std::string id, int price, bool openAsDefault, bool buyable) {
    return {std::move(id), price, openAsDefault, buyable, {"star", "#F5C542"}};
}

// Adds the avatar catalogue, its service and the feedback to the rig. The four entries cover the
// states of a cell: "free" is open from the start, "cat" and "dog" can be bought at different
// prices, and "crown" is neither open nor for sale, so it stays locked.
class AvatarTest : public economytest::EconomyRig {
protected:
    AvatarTest() {
        auto data = std::make_shared<economy::AvatarsData>();
        // Kept outside the list of avatars. Its id "-" is in no other entry, so a lookup that
        // returns it must have fallen back.
        data->defaultIcon = Entry("-", 0, true, false);
        data->avatars = {Entry("free", 0, true, false), Entry("cat", 100, false, true), Entry("dog", 150, false, true),
                         Entry("crown", 0, false, false)};
        container->Bind<economy::AvatarsData>().FromInstance(data);
        // The interface and the class lead to one instance. A test that listens on `service`
        // therefore hears the changes made by taps in the popup, whose cells get theirs by
        // injection.
        container->Bind<economy::IAvatarService, economy::AvatarService>().To<economy::AvatarService>().AsSingle();
        auto* parent = &canvas->transform();
        // The parent is captured as a plain pointer, so the method does not depend on the fixture
        // object, only on the canvas being alive when the pool is made.
        container->Bind<ui::BaseFeedback::FeedbackPool>().FromMethod([parent](core::DiContainer& c) {
            return std::make_shared<ui::BaseFeedback::FeedbackPool>(c.shared_from_this(), parent, nullptr);
        });
        container->Bind<ui::FeedbackService>().AsSingle();
        service = container->Resolve<economy::AvatarService>();
    }

    // Set the gem balance before calling this if the cells should start with it. The templates are
    // made sure of first, since the popup is instantiated from one by its path, and the hook
    // injects the new objects from the container.
    economy::AvatarPopup& Popup() {
        economy::EnsureAvatarTemplates();
        auto* root = engine::Templates::Instantiate("Popups/AvatarPopup", &canvas->transform(),
                                                    foundation::InjectFromHook(container));
        auto* popup = root->GetComponent<economy::AvatarPopup>();
        popup->Appear();
        RunFrames(2);
        return *popup;
    }
    economy::AvatarUIItem& Item(economy::AvatarPopup& popup, const std::string& id) {
        for (const auto& item : popup.Items())
            if (item->avatar().id == id) return *item;
        // Throwing lets the method return a reference without a null case; GoogleTest reports the
        // exception as a failure of the test.
        throw std::runtime_error("no item " + id);
    }
    // Calls the click handlers directly, with no pointer position or hit test, then gives them two
    // frames to finish.
    void Tap(economy::AvatarUIItem& item) {
        item.button->onClick.Invoke();
        RunFrames(2);
    }
    // Reads the object's own flag. A part that is active under a hidden parent still counts as
    // shown here.
    static bool Shown(const engine::ObjectRef<engine::GameObject>& part) { return part->activeSelf(); }

    std::shared_ptr<economy::AvatarService> service;
};

TEST_F(AvatarTest, LookupsFallBackToTheDefaultIcon) {
    EXPECT_EQ(service->GetAvatar("dog").price, 150);
    EXPECT_EQ(service->GetAvatar("").id, "-");
    EXPECT_EQ(service->GetAvatar("unicorn").id, "-");
    users->user->currentAvatar = "nothing-like-it";
    EXPECT_EQ(service->GetCurrentAvatar().id, "-");
    users->user->currentAvatar = "cat";
    EXPECT_EQ(service->GetCurrentAvatar().id, "cat");
}

TEST_F(AvatarTest, APurchaseNeedsACatalogueEntryThatIsNotOwnedAndEnoughGems) {
    // 120 gems lie between the two prices: the dog at 150 is refused, the cat at 100 is sold and
    // 20 remain.
    Currency(CurrencyID::GemID).SetInitialValue(120);
    core::LogCapture log;
    EXPECT_FALSE(Await(service->PurchaseAvatar("unicorn")));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "unicorn"));
    EXPECT_FALSE(Await(service->PurchaseAvatar("dog"))) << "150 gems";
    EXPECT_TRUE(Await(service->PurchaseAvatar("cat")));
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 20);
    // The whole object is compared, so an extra or missing parameter fails too. The amount is
    // negative because gems were spent, and the balance is the one after the purchase.
    EXPECT_EQ(EconomyEvents().back().parameters,
              (core::Json{{"amount", -100}, {"balance", 20}, {"item_id", "GemID"}, {"placement", "avatar_purchase"}}));
    EXPECT_TRUE(users->user->avatars.count("cat"));
    // With 520 gems the price is no longer an obstacle, so the refusal that follows can come only
    // from the cat being owned. The balance must not move.
    Currency(CurrencyID::GemID).AddCurrency(500);
    EXPECT_FALSE(Await(service->PurchaseAvatar("cat"))) << "owned already";
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 520);
}

TEST_F(AvatarTest, AnOwnedAvatarIsSelectedByOneTapAndEveryCellFollows) {
    auto& popup = Popup();
    std::vector<std::string> changes;
    // The handler writes to a local vector while the service belongs to the fixture, so it is
    // removed at the end of the test.
    auto handle = service->onAvatarChanged().Add([&](const std::string& id) { changes.push_back(id); });
    auto& free = Item(popup, "free");
    EXPECT_FALSE(Shown(free.hardLock));
    EXPECT_FALSE(Shown(free.selectedImage));
    Tap(free);
    EXPECT_TRUE(Shown(free.selectedImage));
    EXPECT_EQ(users->user->currentAvatar, "free");
    EXPECT_EQ(changes, (std::vector<std::string>{"free"}));
    handle.Reset();
}

TEST_F(AvatarTest, ABuyableAvatarIsArmedByTheFirstTapAndBoughtByTheSecond) {
    Currency(CurrencyID::GemID).SetInitialValue(300);
    auto& popup = Popup();
    auto& cat = Item(popup, "cat");
    auto& dog = Item(popup, "dog");
    auto& free = Item(popup, "free");
    // Gives the selection mark a place to start from, so that the last checks can see it leave
    // this cell.
    Tap(free);
    EXPECT_TRUE(Shown(cat.softLock));
    EXPECT_EQ(cat.priceText->text(), "100");

    Tap(cat);
    EXPECT_TRUE(cat.ReadyToBuy());
    EXPECT_TRUE(Shown(cat.buyToggle));
    EXPECT_FALSE(Shown(cat.softLock));
    EXPECT_EQ(cat.gemAmountPanel->parent(), &cat.buyToggle->transform()) << "the price moved to the buy state";
    // Arming costs nothing and holds for one cell at a time: the cat goes back, the dog is armed
    // and the balance is still 300.
    Tap(dog);
    EXPECT_FALSE(cat.ReadyToBuy()) << "arming another disarms the first";
    EXPECT_TRUE(dog.ReadyToBuy());
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 300);

    // The second tap both buys and selects: 300 - 150 leaves 150, the mark moves to the dog, and
    // the cell is no longer armed because it is now owned.
    Tap(dog);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 150) << "exactly its price";
    EXPECT_EQ(EconomyEvents().back().parameters["placement"], "avatar_purchase");
    EXPECT_TRUE(Shown(dog.selectedImage));
    EXPECT_FALSE(Shown(free.selectedImage)) << "every open cell refreshes its mark";
    EXPECT_FALSE(dog.ReadyToBuy());
    EXPECT_FALSE(Shown(dog.softLock));
}

TEST_F(AvatarTest, WithoutEnoughGemsTheSecondTapShowsAToastAndTheCellStaysArmed) {
    // One gem short of the cat's price of 100, the closest balance that must still be refused.
    Currency(CurrencyID::GemID).SetInitialValue(99);
    auto& popup = Popup();
    auto& cat = Item(popup, "cat");
    Tap(cat);
    Tap(cat);
    EXPECT_TRUE(cat.ReadyToBuy());
    auto* toast = container->Resolve<ui::FeedbackService>()->Get<ui::ToastFeedback>();
    // Asserted rather than expected, since the next line reads through the pointer.
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->notificationText->text(), "not-enough-gem");
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 99);

    // Selecting any avatar disarms it.
    Tap(Item(popup, "free"));
    EXPECT_FALSE(cat.ReadyToBuy());
}

TEST_F(AvatarTest, ALockedAvatarShakesItsLockAndComesBackToRest) {
    auto& popup = Popup();
    auto& crown = Item(popup, "crown");
    EXPECT_TRUE(Shown(crown.hardLock));
    const auto rest = crown.lockToAnimate->localPosition();
    // Clicked directly instead of through Tap, so that no frames pass before the timed samples.
    // The lock has moved after 0.1 s and is exactly back at 0.4 s in total.
    crown.button->onClick.Invoke();
    RunSeconds(0.1);
    EXPECT_NE(crown.lockToAnimate->localPosition(), rest);
    RunSeconds(0.3);
    EXPECT_EQ(crown.lockToAnimate->localPosition(), rest);
    EXPECT_TRUE(Shown(crown.hardLock));
    // The tap must not select the locked avatar, so the profile keeps the value it began with.
    EXPECT_EQ(users->user->currentAvatar, "-");
}

} // namespace
