/*
 * Checks how toasts, and one emoji feedback, are created, timed, replaced and returned through a
 * feedback service and its pool. A toast is requested from the service, given a text key,
 * optionally a longer wait, and told to appear; it then rises, holds, disappears and goes back to
 * the pool with no further call. The tests step the scene and compare the toast's state with two
 * pool counts, instances waiting and instances built. Those counts tell reuse from a new build.
 * Pooled instances keep their address, so a pointer from an earlier request stays usable for
 * comparison.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/app/Application.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationService.h"
#include "support/TempFolder.h"
#include "ui/WaitingSceneFixture.h"
#include "ui/feedback/EmojiFeedback.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"

namespace {

using ui::ToastFeedback;
using ui::UIState;

class ToastFeedbackTest : public uitest::WaitingSceneFixture {
protected:
    // The data path and the locale are set before the localization service is made, and the signal
    // is declared before the service receives the bus. The service is bound in the container that
    // the pool is given, so toasts built later can look up their texts. The English locale is what
    // the literal strings in the tests rely on.
    ToastFeedbackTest() {
        engine::Paths::SetPersistentDataPath(prefs.path());
        engine::Application::SetSystemLocale("en-GB");
        bus->DeclareSignal<foundation::LocaleChangedSignal>().OptionalSubscriber();
        localization = std::make_shared<foundation::LocalizationService>(
            bus, std::make_shared<foundation::LocalizationSettings>(
                     foundation::LocalizationSettings::TablesFolder(PELLUM_CONTENT_DIR)));
        RunFrames(1);
        container->Bind<foundation::LocalizationService>().FromInstance(localization);
        auto& holder = engine::GameObject::Create("Installer");
        pool = std::make_shared<ui::BaseFeedback::FeedbackPool>(container, &holder.transform(), nullptr);
        // The settings list no template, yet the toast tests do get a toast, so creating one does
        // not depend on an entry here. The emoji test needs its own service with a template for
        // that reason.
        feedbacks.Construct(
            core::Optional<ui::BaseFeedback::FeedbackPool>(pool),
            core::Optional<ui::FeedbackService::Settings>(std::make_shared<ui::FeedbackService::Settings>()));
        canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
        canvas->gameObject().AddComponent<engine::RectTransform>();
        feedbacks.SetCanvas(canvas);
    }

    // As every caller raises one.
    ToastFeedback* Raise(const std::string& key, float waitDuration = -1) {
        // With true, a toast the service still lists is told to disappear before the new one is
        // shown. The feedbacks created with false elsewhere in these tests have no such reset.
        auto* toast = feedbacks.Create<ToastFeedback>(true, nullptr, nullptr);
        if (!toast) return nullptr;
        toast->SetText(key);
        // The default of -1 means leave the toast's own wait alone. Zero is a real duration and is
        // passed on.
        if (waitDuration >= 0) toast->SetWaitDuration(waitDuration);
        toast->Appear();
        return toast;
    }
    // Instances waiting for reuse; one that is still showing is not counted.
    std::size_t Free() const { return pool->FreeCount(typeid(ToastFeedback)); }
    // Instances built so far, showing or waiting. With one toast shown and a replaced one back in
    // the pool, this is 2 while Free is 1.
    std::size_t Made() const { return pool->Size(typeid(ToastFeedback)); }

    test::TempFolder prefs;
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<foundation::LocalizationService> localization;
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<ui::BaseFeedback::FeedbackPool> pool;
    ui::FeedbackService feedbacks;
    engine::Canvas* canvas = nullptr;
};

TEST_F(ToastFeedbackTest, AToastShowsItsLocalizedTextRisesAndGoesBackToThePoolByItself) {
    ToastFeedback* toast = Raise("login-successful");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->notificationText->text(), "Signed in successfully!");
    EXPECT_EQ(toast->transform().parent(), &canvas->transform());
    // Read before any frame runs, because the rise moves the content away from here.
    const float startY = toast->content->anchoredPosition().y;
    EXPECT_FLOAT_EQ(toast->content->localScale().x, 0.0f) << "it pops from nothing";

    RunSeconds(1.0);
    EXPECT_EQ(toast->UIState(), UIState::IsVisible);
    EXPECT_FLOAT_EQ(toast->content->localScale().x, 1.0f);
    EXPECT_GT(toast->content->localPosition().y, startY);

    const double gone = SecondsUntil([&] { return toast->UIState() == UIState::IsDisappearing; });
    // One second has already run, so about 1.5 s more gives the 2.5 s a default toast stays before
    // it goes.
    EXPECT_NEAR(1.0 + gone, 2.5, 0.05);
    // Disappearing and being back in the pool are separate states, so a few frames are needed
    // between the two checks.
    RunFrames(3);
    EXPECT_EQ(toast->UIState(), UIState::IsInvisible);
    EXPECT_FALSE(toast->gameObject().activeSelf());
    EXPECT_EQ(Free(), 1u);
    EXPECT_FLOAT_EQ(toast->content->anchoredPosition().y, startY) << "the next rise starts from there";
    EXPECT_FLOAT_EQ(toast->CanvasGroup()->alpha(), 1.0f);

    // The next request takes the same instance again.
    EXPECT_EQ(Raise("not-enough-gem"), toast);
    EXPECT_EQ(toast->notificationText->text(), "Not enough gems!");
    // Still one instance after two requests: the second was served from the pool.
    EXPECT_EQ(Made(), 1u);
}

TEST_F(ToastFeedbackTest, ALongerWaitHoldsForOneUseOnly) {
    ToastFeedback* toast = Raise("restore-success", 1.0f);
    const double first = SecondsUntil([&] { return toast->UIState() == UIState::IsDisappearing; });
    // A wait of 1.0 s gives 3.2 s where the default gives 2.5 s. The extra 0.7 s puts the default
    // wait near 0.3 s, the rest of the show being the same.
    EXPECT_NEAR(first, 3.2, 0.05);
    RunFrames(3);
    ASSERT_EQ(Free(), 1u);
    // The wait is reset on the way back to the pool, not on the next request.
    EXPECT_FLOAT_EQ(toast->WaitDuration(), ToastFeedback::DefaultWaitDuration);

    ASSERT_EQ(Raise("restore-success"), toast);
    // The second request passes no wait, so a leftover 1.0 s would show up here as 3.2 s.
    const double second = SecondsUntil([&] { return toast->UIState() == UIState::IsDisappearing; });
    EXPECT_NEAR(second, 2.5, 0.05);
}

TEST_F(ToastFeedbackTest, ANewToastSendsTheShownOneAwayAndThePoolGrowsByOne) {
    ToastFeedback* first = Raise("login-failed");
    const float startY = first->content->anchoredPosition().y;
    // Half a second in, the first toast is well short of its 2.5 s, so only the second request can
    // explain its leaving.
    RunSeconds(0.5);
    ToastFeedback* second = Raise("login-cancelled");
    ASSERT_NE(second, first);
    EXPECT_EQ(first->UIState(), UIState::IsDisappearing);
    EXPECT_EQ(Made(), 2u);
    EXPECT_EQ(second->notificationText->text(), "Sign-in cancelled");
    // Drawn over the older one.
    EXPECT_EQ(&canvas->transform().GetChild(canvas->transform().childCount() - 1), &second->transform());

    RunFrames(3);
    EXPECT_EQ(Free(), 1u) << "the replaced toast went back at once";
    // The rise was cut short, and the content must still be put back, or the next rise would begin
    // too high.
    EXPECT_FLOAT_EQ(first->content->anchoredPosition().y, startY);
    // Longer than the 2.5 s of a default toast, so the second one ends by itself.
    RunSeconds(3.0);
    EXPECT_EQ(Free(), 2u);

    // Both wait in the pool: the next requests reuse them without building more.
    Raise("logout-successful");
    Raise("connect-to-internet");
    EXPECT_EQ(Made(), 2u);
}

TEST_F(ToastFeedbackTest, AResetAimedAtAToastAlreadyBackHandsOutThatSameToastAgain) {
    ToastFeedback* toast = Raise("login-successful");
    RunSeconds(3.0);
    ASSERT_EQ(Free(), 1u);
    // The listed toast is back in the pool: its new appear cancels the disappear the reset started.
    ToastFeedback* again = Raise("login-failed");
    EXPECT_EQ(again, toast);
    // Long enough for a disappear that had not been cancelled to hide the toast, and short of its
    // own end at 2.5 s.
    RunSeconds(1.0);
    EXPECT_EQ(toast->UIState(), UIState::IsVisible);
    EXPECT_TRUE(toast->gameObject().activeSelf());
    EXPECT_EQ(Made(), 1u);
}

TEST_F(ToastFeedbackTest, ThePoolRefusesAFeedbackItAlreadyHolds) {
    ToastFeedback* toast = Raise("login-successful");
    RunSeconds(3.0);
    ASSERT_EQ(Free(), 1u);
    std::vector<std::string> lines;
    // The hook writes to a local vector, so it has to be removed before the test returns. Lines
    // are copied because a string_view does not own its text.
    const int hook =
        core::Log::AddHook([&](core::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    // The toast is already waiting, so a second return must leave the count at 1. Counting it
    // twice would let two callers receive the same instance.
    pool->Despawn(*toast);
    core::Log::RemoveHook(hook);
    EXPECT_EQ(Free(), 1u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("already back in its pool"), std::string::npos);
}

TEST_F(ToastFeedbackTest, HideSendsTheNewestAwayAndForgetsItAndHideOfNoneDoesNothing) {
    ToastFeedback* toast = Raise("login-successful");
    RunSeconds(0.5);
    feedbacks.Hide<ToastFeedback>();
    EXPECT_EQ(toast->UIState(), UIState::IsDisappearing);
    EXPECT_EQ(feedbacks.Get<ToastFeedback>(), nullptr);
    // The first Hide made the service forget the toast, so this one finds nothing to send away.
    feedbacks.Hide<ToastFeedback>();
    RunFrames(3);
    EXPECT_EQ(Free(), 1u);
}

TEST_F(ToastFeedbackTest, AnEmojiShowsTheSpriteOfItsTypeAndForgetsTheTypeWhenReused) {
    // Two sizes give two distinct sprites, so the comparisons below can tell which emoji is shown.
    auto happy = engine::ShapeSprites::Circle(32);
    auto crying = engine::ShapeSprites::Circle(16);
    auto settings = std::make_shared<ui::FeedbackService::Settings>();
    // The sprites are captured by value because the template is kept and run later, when the pool
    // has to build an emoji.
    settings->FeedbackPrefabs.push_back(ui::FeedbackTemplate::Of<ui::EmojiFeedback>(
        "EmojiFeedback", [happy, crying](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto& emoji = root.AddComponent<ui::EmojiFeedback>();
            emoji.content = &engine::MakeUiElement("Content", root.transform(), {0, 0}, {64, 64});
            emoji.image = &root.AddComponent<engine::Image>();
            emoji.emojiSprites = {{happy, ui::EmojiType::PartyFace}, {crying, ui::EmojiType::CryingFace}};
        }));
    ui::FeedbackService emojis;
    // This second service shares the fixture's pool, so the emoji's return can be counted there.
    emojis.Construct(core::Optional<ui::BaseFeedback::FeedbackPool>(pool),
                     core::Optional<ui::FeedbackService::Settings>(settings));
    emojis.SetCanvas(canvas);

    auto* emoji = emojis.Create<ui::EmojiFeedback>(false);
    ASSERT_NE(emoji, nullptr);
    emoji->SetEmoji(ui::EmojiType::PartyFace);
    emoji->Appear();
    EXPECT_EQ(emoji->image->sprite(), happy);
    RunFrames(2);
    emojis.Hide<ui::EmojiFeedback>();
    RunFrames(3);
    ASSERT_EQ(pool->FreeCount(typeid(ui::EmojiFeedback)), 1u);

    // No emoji type is set this time. The instance comes back showing CryingFace instead of the
    // earlier PartyFace, so its type was reset between uses.
    emojis.Show<ui::EmojiFeedback>();
    EXPECT_EQ(emoji->Emoji(), ui::EmojiType::CryingFace);
    EXPECT_EQ(emoji->image->sprite(), crying);
}

} // namespace
