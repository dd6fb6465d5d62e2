#pragma once
// Stand-ins of the services the account screens talk to, for their tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "leagues/ILeaderboardService.h"

namespace socialtest {

// The room service as far as the account screens use it: the record's removal and the name, written
// into the journal.
struct RoomRecord final : leagues::ILeaderboardService {
    std::vector<std::string>* journal = nullptr;
    bool removes = true;
    std::function<void()> onDelete;
    core::Task<bool> DeleteUserRecord() override {
        journal->push_back("record");
        if (onDelete) onDelete();
        return core::Tasks::FromResult(removes);
    }
    void SetCurrentUser(std::optional<std::string>, std::string) override {}
    core::Task<void> SetLeagueAndRoom(std::string, std::string) override { return core::Tasks::CompletedTask(); }
    OnCurrentUserChange onCurrentUserChange() const override { return {}; }
    void setOnCurrentUserChange(OnCurrentUserChange) override {}
    core::Task<std::shared_ptr<leagues::LeaderboardRoom>> FetchRoom(float) override {
        return core::Tasks::FromResult(std::make_shared<leagues::LeaderboardRoom>());
    }
    bool HasRoomCache(float) const override { return false; }
    core::Task<std::shared_ptr<leagues::ILeaderboardUser>> FetchUser() override {
        return core::Tasks::FromResult(std::shared_ptr<leagues::ILeaderboardUser>());
    }
    core::Task<bool> CheckIsLeaguesActive() override { return core::Tasks::FromResult(true); }
    core::Task<void> SetUsername(std::string name) override {
        journal->push_back("room name " + name);
        return core::Tasks::CompletedTask();
    }
    bool IsInLeague() const override { return true; }
    bool IsLeaguesActive() const override { return true; }
    core::Task<bool> AddScore(std::int64_t) override { return core::Tasks::FromResult(true); }
};

} // namespace socialtest
