#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "framework/logging/KorvelLog.h"
#include "framework/session/BannedPlayerText.h"
#include "support/SceneFixture.h"
#include "ui/framework/BannedPlayerPopup.h"
#include "ui/framework/ConfirmationPopup.h"
#include "ui/framework/KorvelPopupCanvas.h"
#include "ui/framework/KorvelPopupHandler.h"
#include "ui/framework/KorvelPopupOnCloseSignal.h"
#include "ui/framework/FrameworkPopupPresenter.h"

namespace framework {
namespace {
using namespace std::chrono;

// A popup type the handler has no template for.
class UnlistedPopup : public KorvelPopup {
public:
    static constexpr const char* TypeName = "UnlistedPopup";
};

class KorvelPopupTest : public testsupport::SceneFixture {
protected:
    KorvelPopupTest() {
        loop.clock().SetUtcStart(Now);
        logHandle = KorvelLog::OnLog.Add([this](const std::string& tag, const std::string& message) {
            if (tag == KorvelPopupHandler::Tag) handlerLog.push_back(message);
        });
        bus->DeclareSignal<KorvelPopupOnCloseSignal>();
        handler = &BuildKorvelPopupCanvas(bus);
    }

    static bool Visible(const engine::Button* button) {
        return button && button->gameObject().activeInHierarchy();
    }

    static inline const Sondel::DateTimeOffset Now =
        time_point_cast<milliseconds>(sys_days{year{2026} / 3 / 14} + hours{9});

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    KorvelPopupHandler* handler = nullptr;
    std::vector<std::string> handlerLog;
    core::Subscription logHandle;
};

TEST_F(KorvelPopupTest, ShowOfATypeWithoutTemplateLogsAndReturnsNull) {
    EXPECT_EQ(handler->Show<UnlistedPopup>(), nullptr);
    ASSERT_EQ(handlerLog.size(), 1u);
    EXPECT_EQ(handlerLog[0], "Popup of type UnlistedPopup not found in the popup templates list.");
    EXPECT_TRUE(handler->GetAllActivePopups().empty());
}

TEST_F(KorvelPopupTest, ShowKeepsOnePopupPerTypeAndShowsItAgainAfterClose) {
    std::vector<KorvelPopup*> closed;
    bus->Subscribe<KorvelPopupOnCloseSignal>(
           [&](const KorvelPopupOnCloseSignal& s) { closed.push_back(s.popup); })
        .Forget();

    auto* popup = handler->Show<ConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&popup->transform().parent()->gameObject(), &handler->gameObject());
    EXPECT_NEAR(popup->content->localScale().x, KorvelPopup::ContentStartScale, 1e-6);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(popup->content->localScale().x, 1.0f);
    EXPECT_FALSE(popup->IsAnimating());
    EXPECT_EQ(handler->Show<ConfirmationPopup>(), popup);

    popup->Close();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(closed, std::vector<KorvelPopup*>{popup});
    EXPECT_EQ(handler->GetActivePopup<ConfirmationPopup>(), nullptr);

    EXPECT_EQ(handler->Show<ConfirmationPopup>(), popup);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(popup->IsAnimating());
}

TEST_F(KorvelPopupTest, ConfirmationButtonsRunTheirActionThenClose) {
    auto* popup = handler->Show<ConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    RunFrames(2);
    int confirms = 0, rejects = 0;
    popup->Initialize([&] { ++confirms; }, [&] { ++rejects; }, std::string("Title"), std::nullopt);
    // Initialising twice must not stack the handlers.
    popup->Initialize([&] { ++confirms; }, [&] { ++rejects; }, std::nullopt, std::string("<i>as typed</i>"));
    EXPECT_EQ(popup->titleText->text(), "Title");
    EXPECT_EQ(popup->descriptionText->text(), "<i>as typed</i>");
    EXPECT_FALSE(popup->descriptionText->richText());

    popup->confirmButton->Press();
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    handler->Show<ConfirmationPopup>();
    RunFrames(2);
    popup->rejectButton->Press();
    EXPECT_EQ(rejects, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    handler->Show<ConfirmationPopup>();
    RunFrames(2);
    popup->closeButton->Press();
    EXPECT_EQ(confirms + rejects, 2);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(KorvelPopupTest, BannedPopupShowsTheReasonLiterallyAndHasNoButtons) {
    struct Case {
        std::string reason;
        Sondel::DateTimeOffset until;
    };
    const std::vector<Case> cases = {
        {"<b>Cheating</b>", Now + days{3} + hours{2}},
        {"", Sondel::DateTimeOffset::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        auto* popup = handler->Show<BannedPlayerPopup>();
        ASSERT_NE(popup, nullptr);
        popup->SetBanInfo(c.reason, c.until);
        RunFrames(2);

        EXPECT_EQ(popup->titleText->text(), BannedPlayerTitle);
        const auto now = time_point_cast<milliseconds>(engine::Time::utcNow());
        EXPECT_EQ(popup->descriptionText->text(), BannedPlayerText(c.reason, c.until, now));
        if (!c.reason.empty()) {
            EXPECT_NE(popup->descriptionText->text().find("Reason: <b>Cheating</b>"), std::string::npos);
        }
        EXPECT_FALSE(popup->descriptionText->richText());
        EXPECT_FALSE(Visible(popup->confirmButton));
        EXPECT_FALSE(Visible(popup->rejectButton));
        EXPECT_FALSE(Visible(popup->closeButton));
        EXPECT_TRUE(popup->gameObject().activeInHierarchy());

        // The next case needs a fresh popup, whose Init runs again.
        engine::World::Current().Destroy(popup->gameObject());
        RunFrames(1);
    }
}

TEST_F(KorvelPopupTest, PresenterShowsTheBannedPopup) {
    FrameworkPopupPresenter presenter(handler);
    EXPECT_TRUE(presenter.ShowBan("Fraud", Now + hours{5} + minutes{30}));
    auto* popup = handler->GetActivePopup<BannedPlayerPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->banReason, "Fraud");
    RunFrames(2);
    EXPECT_NE(popup->descriptionText->text().find("Ban expires in 5 hour(s)."), std::string::npos);
}

TEST_F(KorvelPopupTest, PresenterShowsTheStartUpErrorWithOnlyARetry) {
    FrameworkPopupPresenter presenter(handler);
    int retries = 0;
    EXPECT_TRUE(presenter.ShowLoadingError([&] { ++retries; }));
    auto* popup = handler->GetActivePopup<ConfirmationPopup>();
    ASSERT_NE(popup, nullptr);
    RunFrames(2);
    EXPECT_EQ(popup->titleText->text(), FrameworkPopupPresenter::LoadingErrorTitle);
    EXPECT_TRUE(Visible(popup->confirmButton));
    EXPECT_FALSE(Visible(popup->rejectButton));
    EXPECT_FALSE(Visible(popup->closeButton));
    EXPECT_EQ(popup->confirmButton->GetComponentInChildren<engine::Text>()->text(), "Retry");
    popup->confirmButton->Press();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(KorvelPopupTest, PresenterFailsWithoutTemplateOrHandler) {
    handler->settings.popupTemplates.clear();
    FrameworkPopupPresenter presenter(handler);
    EXPECT_FALSE(presenter.ShowBan("Fraud", Now + hours{5}));
    EXPECT_FALSE(presenter.ShowLoadingError([] {}));

    engine::World::Current().Destroy(handler->gameObject());
    RunFrames(1);
    EXPECT_FALSE(presenter.ShowBan("Fraud", Now + hours{5}));
}

} // namespace
} // namespace framework
