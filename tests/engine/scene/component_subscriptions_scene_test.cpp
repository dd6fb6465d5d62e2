// A component's subscriptions end with the part of its life they were kept for.
#include <memory>

#include <gtest/gtest.h>

#include "core/events/Event.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace {

struct Sources {
    core::Event<> life;    // followed from Awake until destroyed
    core::Event<> enabled; // followed while enabled
};

class Follower : public engine::Component {
public:
    explicit Follower(Sources* sources) : sources_(sources) {}
    int lifeHits = 0;
    int enabledHits = 0;

protected:
    void Awake() override {
        KeepUntilDestroyed(sources_->life.Add([this] { ++lifeHits; }));
    }
    void OnEnable() override {
        KeepWhileEnabled(sources_->enabled.Add([this] { ++enabledHits; }));
    }

private:
    Sources* sources_;
};

class ComponentSubscriptionsTest : public testsupport::SceneFixture {
protected:
    void Fire() {
        sources->life.Invoke();
        sources->enabled.Invoke();
    }
    std::unique_ptr<Sources> sources = std::make_unique<Sources>();
};

TEST_F(ComponentSubscriptionsTest, OneKeptWhileEnabledEndsOnDisableAndOneKeptForLifeEndsOnDestroy) {
    auto& go = engine::GameObject::Create("follower");
    auto& follower = go.AddComponent<Follower>(sources.get());
    Fire();
    EXPECT_EQ(follower.lifeHits, 1);
    EXPECT_EQ(follower.enabledHits, 1);

    follower.setEnabled(false);
    Fire();
    EXPECT_EQ(follower.lifeHits, 2);
    EXPECT_EQ(follower.enabledHits, 1);

    go.SetActive(false); // an inactive object is disabled for its components as well
    follower.setEnabled(true);
    go.SetActive(true);
    Fire();
    EXPECT_EQ(follower.enabledHits, 2); // subscribed once again, not twice
    EXPECT_EQ(sources->enabled.Count(), 1u);

    engine::Object::Destroy(go);
    RunFrames(1);
    EXPECT_EQ(sources->life.Count(), 0u);
    EXPECT_EQ(sources->enabled.Count(), 0u);
}

TEST_F(ComponentSubscriptionsTest, ASourceThatGoesFirstLeavesNothingToEnd) {
    auto& go = engine::GameObject::Create("follower");
    go.AddComponent<Follower>(sources.get());
    sources.reset(); // the events die while the component still holds its handles
    engine::Object::DestroyImmediate(go);
}

} // namespace
