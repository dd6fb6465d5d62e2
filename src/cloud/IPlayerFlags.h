#pragma once
// The player-data values the profile stand-ins read and write (the new-player flag, the stored fail
// streak and the guest id). The main scene binds them over the player-data facade.
#include <cstdint>
#include <string>

namespace cloud {

class IPlayerFlags {
public:
    virtual ~IPlayerFlags() = default;
    virtual bool IsNewUser() const = 0;
    virtual void SetIsNewUser(bool value) = 0;
    virtual std::int32_t FailStreak() const = 0;
    virtual void SetFailStreak(std::int32_t value) = 0;
    virtual std::string LocalUserID() const = 0;
    virtual void SetLocalUserID(const std::string& value) = 0;
    virtual bool LocalUserIDCreated() const = 0;
    virtual void SetLocalUserIDCreated(bool value) = 0;
};

// Kept in memory only: used when no player-data facade is bound (tools, tests).
class MemoryPlayerFlags final : public IPlayerFlags {
public:
    bool IsNewUser() const override { return isNewUser_; }
    void SetIsNewUser(bool value) override { isNewUser_ = value; }
    std::int32_t FailStreak() const override { return failStreak_; }
    void SetFailStreak(std::int32_t value) override { failStreak_ = value; }
    std::string LocalUserID() const override { return localUserId_; }
    void SetLocalUserID(const std::string& value) override { localUserId_ = value; }
    bool LocalUserIDCreated() const override { return localUserIdCreated_; }
    void SetLocalUserIDCreated(bool value) override { localUserIdCreated_ = value; }

private:
    bool isNewUser_ = true;
    std::int32_t failStreak_ = 0;
    std::string localUserId_;
    bool localUserIdCreated_ = false;
};

} // namespace cloud
