/*
 * Tests the player flags and the session counter that KorvelFrameworkData keeps in PlayerPrefs.
 * Setters write a value and, when a flag changes, raise static events that the tests listen to.
 * Each test gets its own temporary folder as the persistent data path, so nothing stored by one
 * test is seen by another.
 */
#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"
#include "support/TempFolder.h"

using engine::PlayerPrefs;
using framework::KorvelFrameworkData;

namespace {
// The folder is a member, so it already exists when the constructor body passes its path on. DEBUG
// lets plain log lines through to a capture.
struct FrameworkDataTest : ::testing::Test {
    test::TempFolder dir;
    FrameworkDataTest() {
        engine::Paths::SetPersistentDataPath(dir.path());
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::DEBUG);
    }
};
} // namespace

TEST_F(FrameworkDataTest, APlayerIsNewUntilSaveAndTheFlagsStartOff) {
    EXPECT_TRUE(KorvelFrameworkData::IsNewUser());
    EXPECT_FALSE(KorvelFrameworkData::IsPremium());
    EXPECT_FALSE(KorvelFrameworkData::IsVip());
    EXPECT_EQ(KorvelFrameworkData::SessionCount(), 0);
    KorvelFrameworkData::SetSessionCount(KorvelFrameworkData::SessionCount() + 1);
    KorvelFrameworkData::Save();
    EXPECT_FALSE(KorvelFrameworkData::IsNewUser());
    EXPECT_EQ(KorvelFrameworkData::SessionCount(), 1);
}

TEST_F(FrameworkDataTest, PremiumTurnsOnOnceAndOnlyTheValueOneCounts) {
    int enabled = 0;
    auto id = KorvelFrameworkData::OnPremiumEnabled.Add([&] { ++enabled; });
    core::LogCapture capture;
    KorvelFrameworkData::SetIsPremium(true);
    KorvelFrameworkData::SetIsPremium(true);
    id.Reset();
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(capture.Count("User is now PREMIUM!"), 1u);

    // Written past the setter to store a value other than 0 or 1. The getter compares with 1, so 2
    // doesn't count as premium.
    PlayerPrefs::SetInt(KorvelFrameworkData::PremiumKey, 2);
    EXPECT_FALSE(KorvelFrameworkData::IsPremium());
}

// The first switch to VIP tracks nothing, as there is no cancellation to undo. After that each off
// sends a cancel and each on a reactivation, giving four events for five calls.
TEST_F(FrameworkDataTest, VipOffAndOnAgainTracksCancelAndEveryReactivation) {
    std::vector<std::string> events;
    auto id = KorvelFrameworkData::OnTrackEvent.Add([&](const std::string& e) { events.push_back(e); });
    KorvelFrameworkData::SetIsVip(true);
    KorvelFrameworkData::SetIsVip(false);
    KorvelFrameworkData::SetIsVip(true);
    KorvelFrameworkData::SetIsVip(false);
    KorvelFrameworkData::SetIsVip(true);
    id.Reset();
    EXPECT_EQ(events, (std::vector<std::string>{"sub_CancelPurchase", "sub_ReactivatePurchase",
                                                "sub_CancelPurchase", "sub_ReactivatePurchase"}));
    EXPECT_EQ(PlayerPrefs::GetInt(KorvelFrameworkData::CancelReceivedKey), 1);
}

TEST_F(FrameworkDataTest, VipChangesAreFlushedToDisk) {
    KorvelFrameworkData::SetIsVip(true);
    // The test never calls Save, so the flag can be read in the new context only if SetIsVip wrote
    // it to disk itself.
    core::ProcessContext nextRun; // a new process reading the same folder
    engine::Paths::SetPersistentDataPath(dir.path());
    EXPECT_TRUE(KorvelFrameworkData::IsVip());
}
