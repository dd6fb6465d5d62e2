/*
 * Checks a stack of dependency containers whose top is the current one. Adding refuses a container
 * that is already there, and removing first looks for the given container but then takes off the
 * top. The usual order is therefore last in, first out, and the final test pins down what happens
 * when that order is not kept.
 */
#include "foundation/root/ContextService.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"

namespace {

using foundation::ContextService;

struct ContextServiceTest : ::testing::Test {
    ContextService service;
    std::shared_ptr<core::DiContainer> main = core::DiContainer::Create();
    // Created with main as its parent, like an inner scene on top of the main one.
    std::shared_ptr<core::DiContainer> game = core::DiContainer::Create(main);
};

TEST_F(ContextServiceTest, TheInnermostContainerIsTheTopOfTheStack) {
    EXPECT_EQ(service.GetContainer(), nullptr);
    service.AddContainer(main);
    service.AddContainer(game);
    EXPECT_EQ(service.GetContainer(), game);
    service.RemoveContainer(game);
    EXPECT_EQ(service.GetContainer(), main);
    service.RemoveContainer(main);
    EXPECT_EQ(service.GetContainer(), nullptr);
}

TEST_F(ContextServiceTest, AddingAContainerTwiceKeepsOneCopyAndWarns) {
    core::LogCapture log;
    service.AddContainer(main);
    service.AddContainer(main);
    EXPECT_EQ(service.Count(), 1u);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "Container already exists!"));
    service.RemoveContainer(main);
    // One removal empties the stack, so the second add left no hidden copy behind.
    EXPECT_EQ(service.GetContainer(), nullptr);
}

TEST_F(ContextServiceTest, RemovingAnUnknownContainerOnlyWarns) {
    core::LogCapture log;
    service.AddContainer(main);
    service.RemoveContainer(game);
    EXPECT_EQ(service.GetContainer(), main);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "Container does not exist!"));
}

// Both scenes torn down together with the main scene first: the main scene's removal pops the game
// container (the top), and the game scene's own removal then only warns.
TEST_F(ContextServiceTest, MainSceneRemovedFirstPopsTheTopAndTheGameRemovalWarns) {
    core::LogCapture log;
    service.AddContainer(main);
    service.AddContainer(game);
    service.RemoveContainer(main);
    EXPECT_EQ(service.GetContainer(), main);
    service.RemoveContainer(game);
    // The removal of main found it on the stack and did not warn; the single warning belongs to
    // game, which had already been popped.
    EXPECT_EQ(log.Count("Container does not exist!"), 1u);
    EXPECT_EQ(service.GetContainer(), main);
}

} // namespace
