// Scenario targets by path: a path names an object through every ancestor from its root.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scenario/EngineScenarioHost.h"
#include "support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::scenario::EngineScenarioHost;

// Builds one small tree in which a name alone does not identify an object: two siblings called
// Row, a name that holds a slash and an empty name.
class ScenarioHostFindTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        canvas = &GameObject::Create("Canvas");
        board = &GameObject::Create("Board", *canvas);
        row = &GameObject::Create("Row", *board);
        slashed = &GameObject::Create("Rows/Row", *board); // a name with a slash in it
        blank = &GameObject::Create("", *canvas);
        // Same name and parent as row, so both share one path and only the active flag tells them
        // apart.
        hidden = &GameObject::Create("Row", *board);
        hidden->SetActive(false);
    }
    GameObject* canvas = nullptr;
    GameObject* board = nullptr;
    GameObject* row = nullptr;
    GameObject* slashed = nullptr;
    GameObject* blank = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(ScenarioHostFindTest, APathMatchesExactlyWhatPathOfSpells) {
    // Near misses sit beside real paths: a missing, doubled or trailing slash, one letter too
    // many, a skipped ancestor. Comparing only a prefix or a suffix would let some of them
    // through.
    const std::vector<std::string> paths = {
        "/Canvas/Board/Row", "/Canvas/Board", "/Canvas", "/Canvas/", "Canvas/Board/Row", "/Board/Row",
        "/Canvas/Board/Rows/Row", "/Canvas/Board/Row/", "//Canvas/Board/Row", "/Canvas//Row", "",
        "/", "/Canvas/Board/Roww", "/XCanvas/Board/Row", "/Canvas/Board/Rows", "x/Canvas/Board/Row"};
    for (GameObject* object : {canvas, board, row, slashed, blank, hidden}) {
        const std::string own = EngineScenarioHost::PathOf(*object);
        EXPECT_TRUE(EngineScenarioHost::HasPath(*object, own)) << own;
        // PathOf decides the expected answer, so HasPath has to agree with it both ways; for
        // board, a longer path such as "/Canvas/Board/Row" must be refused.
        for (const auto& path : paths)
            EXPECT_EQ(EngineScenarioHost::HasPath(*object, path), own == path) << own << " vs " << path;
    }
}

TEST_F(ScenarioHostFindTest, FindTakesAPathOrANameAndPrefersAnActiveMatch) {
    EXPECT_EQ(EngineScenarioHost::Find("Canvas/Board/Row"), row);
    EXPECT_EQ(EngineScenarioHost::Find("/Canvas/Board/Row"), row);
    EXPECT_EQ(EngineScenarioHost::Find("Canvas/Board/Rows/Row"), slashed);
    // A Row exists further down, but this path skips Board, and no ancestor may be left out.
    EXPECT_EQ(EngineScenarioHost::Find("Canvas/Row"), nullptr);
    EXPECT_EQ(EngineScenarioHost::Find("Board"), board);
    row->SetActive(false);
    // Both rows are inactive now: the first one found is given.
    EXPECT_NE(EngineScenarioHost::Find("Canvas/Board/Row"), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(EngineScenarioHost::Find("Canvas/Board/Row"), hidden);
}

} // namespace
