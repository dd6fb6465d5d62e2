// The piggy bank popup's layout as a player sees it: the fill steps that are left stand centred in
// their row (one alone stands in the middle, not off to one side), and the bar's amounts keep clear of
// the text above the bar and of the buy button below it.
#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContainerInjection.h"
#include "store/piggy/FillBarRewardedButton.h"
#include "store/piggy/PiggyBankPopup.h"
#include "store/piggy/PiggyBankTemplates.h"
#include "support/SceneFixture.h"

namespace {

struct Box {
    float left, bottom, right, top;
    float CentreX() const { return (left + right) / 2; }
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box BoxOf(const engine::Transform& transform) {
    const auto corners = static_cast<const engine::RectTransform&>(transform).GetWorldCorners();
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.bottom = std::min(box.bottom, c.y);
        box.top = std::max(box.top, c.y);
    }
    return box;
}

class PiggyPopupLayoutTest : public testsupport::SceneFixture {
protected:
    PiggyPopupLayoutTest() {
        auto& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::RectTransform>().setSizeDelta({1080, 1920});
        store::EnsurePiggyBankPopupTemplate();
        auto* root = engine::Templates::Instantiate("Popups/PiggyBankPopup", &canvasObject.transform(),
                                                    foundation::InjectFromHook(container));
        EXPECT_NE(root, nullptr);
        popup = root->GetComponent<store::PiggyBankPopup>();
        RunFrames(2);
    }
    const engine::Transform& Find(const std::string& path) const {
        auto* found = popup->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    store::PiggyBankPopup* popup = nullptr;
};

TEST_F(PiggyPopupLayoutTest, TheStepsLeftStandCentredInTheirRow) {
    // Which steps are still to take: each hides itself once its goal is reached.
    struct Case {
        bool first, second;
    };
    ASSERT_EQ(popup->stepFillRewardButtons.size(), 2u);
    const float middle = BoxOf(Find("Content/Panel")).CentreX();
    // A step decides once, when it first runs, whether it is left to take; the cases below set that.
    for (auto& step : popup->stepFillRewardButtons)
        step->gameObject().SetActive(true);
    RunFrames(2);
    for (const auto& c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        auto& first = popup->stepFillRewardButtons[0]->gameObject();
        auto& second = popup->stepFillRewardButtons[1]->gameObject();
        first.SetActive(c.first);
        second.SetActive(c.second);
        RunFrames(2);
        const std::string what = std::string(c.first ? "step 1" : "") + (c.second ? " step 2" : "");
        if (c.first && c.second) {
            const Box a = BoxOf(first.transform());
            const Box b = BoxOf(second.transform());
            EXPECT_NEAR((a.CentreX() + b.CentreX()) / 2, middle, 1) << what;
            EXPECT_LT(a.right, b.left) << "step 1 stands left of step 2, apart";
        } else {
            const auto& shown = c.first ? first : second;
            EXPECT_NEAR(BoxOf(shown.transform()).CentreX(), middle, 1) << what << " alone";
        }
    }
}

TEST_F(PiggyPopupLayoutTest, TheBarsAmountsKeepClearOfTheTextAboveAndTheButtonBelow) {
    const Box info = BoxOf(Find("Content/Panel/InfoTitle"));
    const Box buy = BoxOf(Find("Content/Panel/PurchaseButton"));
    for (const char* amount : {"Content/Panel/ProgressBar/PurchasableVisual/Amount", "Content/Panel/ProgressBar/CapAmount"}) {
        const Box box = BoxOf(Find(amount));
        EXPECT_FALSE(box.Overlaps(info)) << amount << " touches the text above the bar";
        EXPECT_FALSE(box.Overlaps(buy)) << amount << " touches the buy button";
    }
}

} // namespace
