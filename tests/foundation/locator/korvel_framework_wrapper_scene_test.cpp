/*
 * Checks that KorvelFrameworkWrapper offers its injected gateway and configs through static
 * accessors shared by all instances. A wrapper publishes its own objects when it is enabled, or on
 * Construct if it already is, and the latest to do so wins.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/application/FakeGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "support/SceneFixture.h"

using namespace foundation;

namespace {
class KorvelFrameworkWrapperTest : public testsupport::SceneFixture {};
} // namespace

TEST_F(KorvelFrameworkWrapperTest, EnablingPublishesTheInjectedObjectsUntilTheNextEnable) {
    auto gateway = std::make_shared<testsupport::FakeGateway>();
    auto configs = std::make_shared<StandardSetupConfigs>();
    auto& object = engine::GameObject::Create("wrapper");
    auto& wrapper = object.AddComponent<KorvelFrameworkWrapper>();
    // The wrapper is already enabled but has nothing injected yet, so there is nothing to offer.
    EXPECT_EQ(KorvelFrameworkWrapper::Configs(), nullptr);

    wrapper.Construct(gateway, configs); // injected after it was enabled
    EXPECT_EQ(KorvelFrameworkWrapper::KorvelFrameworkGateway(), gateway);
    EXPECT_EQ(KorvelFrameworkWrapper::Configs(), configs);

    object.SetActive(false);
    EXPECT_EQ(KorvelFrameworkWrapper::Configs(), configs); // kept while disabled

    auto& second = engine::GameObject::Create("second").AddComponent<KorvelFrameworkWrapper>();
    auto newer = std::make_shared<StandardSetupConfigs>();
    second.Construct(gateway, newer);
    EXPECT_EQ(KorvelFrameworkWrapper::Configs(), newer);
    // Enabling the first wrapper again publishes its own configs over the newer ones, with no
    // second Construct.
    object.SetActive(true);
    EXPECT_EQ(KorvelFrameworkWrapper::Configs(), configs);
}
