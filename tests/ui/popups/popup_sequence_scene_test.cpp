/*
 * Tests how popups are chosen by rules and then shown one after another. A preparation asks the
 * rules in the filter for their answers, picks by rank, count, tag and force, and updates the
 * rules' counters; a sequence then brings up a blocker, shows a pick and waits for it to close
 * before the next. Starting a new sequence cancels the running one, and disposing the service ends
 * it too. The rules are test doubles that share one popup template and record what was shown
 * through them.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/root/ContextService.h"
#include "support/SceneFixture.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/popups/CoverPopups.h"
#include "ui/popups/PopupService.h"

namespace {

using ui::PopupConditionTag;
using ui::UIState;

class OfferPopup : public ui::BasePopup {};

// The popup goes on last because a panel collects its extensions when it wakes, so the fade has to
// be on the object already.
template <typename T> engine::TemplateBuilder PopupBuilder() {
    return [](engine::GameObject& root) {
        engine::StretchToParent(root.AddComponent<engine::RectTransform>());
        root.AddComponent<engine::CanvasGroup>();
        root.AddComponent<ui::FadePanelExtension>();
        root.AddComponent<T>();
    };
}

// A rule of the tests' own: its answer, tag and flags are set by the test; it records its popups.
struct Rule : ui::PopupConditionBase {
    Rule(std::string id, bool answer, const ui::PopupTemplate* prefab) : id(std::move(id)), answer(answer), prefab(prefab) {}
    std::string ConditionId() const override { return id; }
    // The body never suspends, so once started it runs to its end without a frame passing. As it
    // is a coroutine, the exception goes to the task's promise instead of straight to the caller.
    core::Task<bool> GetCondition() override {
        if (throws) throw std::runtime_error("rule broke");
        co_return answer;
    }
    const ui::PopupTemplate* GetPrefab() const override { return prefab; }
    void Init(ui::BasePopup& popup) override { shown.emplace_back(&popup); }
    std::string id;
    bool answer;
    bool throws = false;
    const ui::PopupTemplate* prefab;
    // One entry per showing, in showing order; its size tells how often this rule's popup came up.
    std::vector<engine::ObjectRef<ui::BasePopup>> shown;
};
// Same behaviour under a different type for each N, so that filters by type_index can tell the
// rules apart.
template <int N> struct RuleOf : Rule {
    using Rule::Rule;
};

class PopupSequenceTest : public testsupport::SceneFixture {
protected:
    // The settings, context and container come from member initializers and exist before this body
    // runs. Both bindings are made before Instantiate builds the service. OfferPopup goes in first
    // because Make takes the template at index 0.
    PopupSequenceTest() {
        logHook = core::Log::AddHook([this](core::LogSeverity, std::string_view line) { logLines.emplace_back(line); });
        settings->BasePopups.push_back(ui::PopupTemplate::Of<OfferPopup>("OfferPopup", PopupBuilder<OfferPopup>()));
        settings->BasePopups.push_back(
            ui::PopupTemplate::Of<ui::RaycastBlockerPopup>("RaycastBlockerPopup", PopupBuilder<ui::RaycastBlockerPopup>()));
        main->Bind<ui::PopupService::Settings>().FromInstance(settings);
        main->Bind<foundation::ContextService>().FromInstance(context);
        context->AddContainer(main);
        popups = main->Instantiate<ui::PopupService>();
        auto& canvasObject = engine::GameObject::Create("Canvas");
        popups->SetCanvas(&canvasObject.AddComponent<engine::Canvas>());
    }
    // The hook captures this, so it has to go before the fixture does.
    ~PopupSequenceTest() override { core::Log::RemoveHook(logHook); }

    template <int N> std::shared_ptr<RuleOf<N>> Make(bool answer) {
        // The rule holds the address of an element of BasePopups, so that vector must not grow
        // once a rule exists.
        auto rule = std::make_shared<RuleOf<N>>("Rule" + std::to_string(N), answer, &settings->BasePopups[0]);
        settings->PopupConditions.push_back(rule);
        return rule;
    }
    // Runs a preparation to its end and gives back the ids of the picks in showing order.
    std::vector<std::string> Prepare(int maxCount, bool dryRun = false, std::vector<std::type_index> filter = {}) {
        auto task = popups->PrepareConditionalPopups(std::move(filter), maxCount, dryRun);
        EXPECT_TRUE(task.IsCompleted());
        std::vector<std::string> ids;
        for (const auto& rule : popups->FilteredConditions())
            ids.push_back(rule->ConditionId());
        return ids;
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // A blocker that was never made counts as not visible, and one still fading out as visible.
    bool BlockerVisible() const {
        auto* blocker = popups->Get<ui::RaycastBlockerPopup>();
        return blocker && blocker->UIState() != UIState::IsInvisible;
    }

    std::shared_ptr<ui::PopupService::Settings> settings = std::make_shared<ui::PopupService::Settings>();
    std::shared_ptr<foundation::ContextService> context = std::make_shared<foundation::ContextService>();
    std::shared_ptr<core::DiContainer> main = core::DiContainer::Create();
    std::shared_ptr<ui::PopupService> popups;
    std::vector<std::string> logLines;
    int logHook = 0;
};

TEST_F(PopupSequenceTest, AForcedRuleIsPickedBeyondTheCountAndShownAfterTheOthers) {
    auto plain = Make<1>(true);
    auto forced = Make<2>(true);
    forced->SetIsForced(true);
    EXPECT_EQ(Prepare(1), (std::vector<std::string>{"Rule1", "Rule2"}));

    // A forced rule that ranks first fills the list: the untagged one waits and gains a delay.
    settings->PopupConditions = {forced, plain};
    EXPECT_EQ(Prepare(1), (std::vector<std::string>{"Rule2"}));
    // The delay comes from the second preparation: in the first, plain was itself picked.
    EXPECT_EQ(plain->TotalDelayCountInGame(), 1);
    EXPECT_EQ(plain->TotalDelayCountInSession(), 1);
    EXPECT_EQ(forced->TotalDelayCountInGame(), 0);
}

TEST_F(PopupSequenceTest, OnlyOnePickPerTagAndAPassedOverRuleRanksFirstNextTime) {
    auto first = Make<1>(true);
    auto second = Make<2>(true);
    auto untagged = Make<3>(false);
    first->SetConditionTag(PopupConditionTag::InAppPurchase);
    second->SetConditionTag(PopupConditionTag::InAppPurchase);
    // A count of 2 leaves room for Rule2, but it shares its tag with Rule1, which came first.
    EXPECT_EQ(Prepare(2), (std::vector<std::string>{"Rule1"}));
    EXPECT_EQ(second->TotalDelayCountInGame(), 1);
    EXPECT_EQ(untagged->TotalTryCountInGame(), 1) << "tried, not a candidate";

    // Passed over once: it ranks before the others and is a candidate even when its test fails.
    second->answer = false;
    EXPECT_EQ(Prepare(1), (std::vector<std::string>{"Rule2"}));
    EXPECT_EQ(first->TotalDelayCountInGame(), 1);

    // Forced picks ignore a count of 0; rules that can take an action show last.
    auto action = Make<4>(true);
    action->SetIsForced(true);
    action->SetCanTakeAction(true);
    auto forcedPlain = Make<5>(true);
    forcedPlain->SetIsForced(true);
    // Replacing the list takes the earlier rules out; action is listed first yet comes out behind
    // Rule5.
    settings->PopupConditions = {action, forcedPlain};
    EXPECT_EQ(Prepare(0), (std::vector<std::string>{"Rule5", "Rule4"}));
}

TEST_F(PopupSequenceTest, ADryRunLeavesTheCountersAsTheyWereAndRulesOutsideTheFilterUntouched) {
    auto inFilter = Make<1>(true);
    auto passedOver = Make<2>(true);
    auto outside = Make<3>(true);
    EXPECT_EQ(Prepare(1, true, {typeid(RuleOf<1>), typeid(RuleOf<2>)}), (std::vector<std::string>{"Rule1"}));
    for (const Rule* rule : std::vector<const Rule*>{inFilter.get(), passedOver.get(), outside.get()}) {
        SCOPED_TRACE(rule->ConditionId());
        EXPECT_EQ(rule->TotalTryCountInGame(), 0);
        EXPECT_EQ(rule->TotalTryCountInSession(), 0);
        EXPECT_EQ(rule->TotalDelayCountInGame(), 0);
    }
    // Also a check on the dry run: had it given Rule2 a delay, Rule2 would rank first now and take
    // the only place.
    EXPECT_EQ(Prepare(1, false, {typeid(RuleOf<1>), typeid(RuleOf<2>)}), (std::vector<std::string>{"Rule1"}));
    EXPECT_EQ(inFilter->TotalTryCountInGame(), 1);
    EXPECT_EQ(outside->TotalTryCountInGame(), 0);
}

TEST_F(PopupSequenceTest, ThePicksShowOneAfterAnotherOverTheBlockerWhichGoesAtTheEnd) {
    auto first = Make<1>(true);
    auto second = Make<2>(true);
    second->SetIsForced(true);
    // The count of 1 goes to first; second gets in only because it is forced.
    popups->TryStartConditionalPopupSequence({}, 1);
    RunFrames(2);
    EXPECT_TRUE(BlockerVisible());
    EXPECT_TRUE(first->shown.empty()) << "the blocker comes first";
    RunSeconds(1.0);
    ASSERT_EQ(first->shown.size(), 1u);
    EXPECT_TRUE(second->shown.empty()) << "the next popup waits for the first to close";
    EXPECT_EQ(first->TotalRealCountInGame(), 1);
    RunSeconds(0.5);
    EXPECT_EQ(first->shown[0]->UIState(), UIState::IsVisible);
    EXPECT_GT(first->shown[0]->transform().GetSiblingIndex(),
              popups->Get<ui::RaycastBlockerPopup>()->transform().GetSiblingIndex());

    first->shown[0]->Disappear();
    RunSeconds(0.5);
    ASSERT_EQ(second->shown.size(), 1u);
    EXPECT_TRUE(popups->IsPopupSequenceRunning());
    second->shown[0]->Disappear();
    RunSeconds(1.0);
    EXPECT_FALSE(popups->IsPopupSequenceRunning());
    EXPECT_FALSE(BlockerVisible());
}

TEST_F(PopupSequenceTest, NothingPickedOrAFailingRuleShowsNoBlocker) {
    auto no = Make<1>(false);
    popups->TryStartConditionalPopupSequence({}, 1);
    RunSeconds(0.5);
    // Null means the blocker was never created, which is stricter than being invisible.
    EXPECT_EQ(popups->Get<ui::RaycastBlockerPopup>(), nullptr);

    no->throws = true;
    popups->TryStartConditionalPopupSequence({}, 1);
    RunSeconds(0.5);
    EXPECT_EQ(popups->Get<ui::RaycastBlockerPopup>(), nullptr);
    EXPECT_TRUE(Logged("rule broke"));
}

TEST_F(PopupSequenceTest, ACancellationWhileAPopupGoesEndsTheSequenceBeforeTheNextPopup) {
    auto first = Make<1>(true);
    auto second = Make<2>(true);
    second->SetIsForced(true);
    popups->TryStartConditionalPopupSequence({typeid(RuleOf<1>), typeid(RuleOf<2>)}, 1);
    RunSeconds(1.5);
    ASSERT_EQ(first->shown.size(), 1u);
    // The first popup starts to go; while the sequence waits for it to be gone, a new sequence over
    // nothing cancels this one.
    first->shown[0]->Disappear();
    RunFrames(1);
    // OfferPopup is a popup type and not a rule type, so the filter matches no rule and the new
    // sequence has nothing to show.
    popups->TryStartConditionalPopupSequence({typeid(OfferPopup)}, 1);
    RunSeconds(1.0);
    EXPECT_TRUE(second->shown.empty()) << "no popup after the cancellation";
    EXPECT_EQ(second->TotalRealCountInGame(), 0);
    EXPECT_FALSE(BlockerVisible());
}

TEST_F(PopupSequenceTest, ACancelClosesTheShownPopupAndDisposeDoesTheSame) {
    auto first = Make<1>(true);
    popups->TryStartConditionalPopupSequence({}, 1);
    RunSeconds(1.5);
    ASSERT_EQ(first->shown.size(), 1u);
    popups->TryStartConditionalPopupSequence({typeid(OfferPopup)}, 1);
    // Checked with no frame run in between: the cancel starts the popup's disappearance within the
    // call itself.
    EXPECT_EQ(first->shown[0]->UIState(), UIState::IsDisappearing);

    popups->TryStartConditionalPopupSequence({}, 1);
    RunSeconds(1.5);
    ASSERT_EQ(first->shown.size(), 2u);
    popups->Dispose();
    EXPECT_EQ(first->shown[1]->UIState(), UIState::IsDisappearing);
    EXPECT_FALSE(popups->IsPopupSequenceRunning());
}

} // namespace
