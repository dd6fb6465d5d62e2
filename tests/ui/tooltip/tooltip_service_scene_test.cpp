#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "support/SceneFixture.h"
#include "ui/tooltip/TooltipService.h"

namespace {

class TooltipServiceTest : public testsupport::SceneFixture {
protected:
    ui::TooltipService tooltips;
};

TEST_F(TooltipServiceTest, ANewTooltipReplacesTheOldOneAndItsDelayClosesIt) {
    tooltips.Show({"Unlocks at level 5", {0, -300}, 1.0f});
    EXPECT_TRUE(tooltips.IsShowing());
    RunSeconds(0.5);
    tooltips.Show({"Unlocks at level 9", {0, 300}, 0});
    EXPECT_EQ(tooltips.CurrentText(), "Unlocks at level 9");
    RunSeconds(1.0);
    EXPECT_TRUE(tooltips.IsShowing()) << "the first tooltip's delay went with it";
    tooltips.Close();
    EXPECT_FALSE(tooltips.IsShowing());

    tooltips.Show({"Soon", {0, 0}, 0.5f});
    RunSeconds(0.6);
    EXPECT_FALSE(tooltips.IsShowing());
}

TEST_F(TooltipServiceTest, DisposeTakesTheTooltipObjectAway) {
    tooltips.Show({"Hi", {0, 0}, 0});
    tooltips.Dispose();
    EXPECT_FALSE(tooltips.IsShowing());
    EXPECT_EQ(engine::Object::FindObjectOfType<engine::Button>(true), nullptr) << "its tap catcher is gone";
}

} // namespace
