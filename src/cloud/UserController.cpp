#include "cloud/UserController.h"

#include <chrono>

#include <fmt/format.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"

namespace cloud {

namespace {
constexpr const char* Tag = "UserController";

// Ids come from the sign-in provider or from a generated GUID; anything else must not reach a path.
bool IsSafeId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string Today() {
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day ymd{now};
    return fmt::format("{:04}/{:02}/{:02}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()));
}
} // namespace

UserController::UserController(std::shared_ptr<cloud::User> user, std::shared_ptr<IPlayerFlags> flags)
    : user_(user ? std::move(user) : std::make_shared<cloud::User>()),
      flags_(flags ? std::move(flags) : std::make_shared<MemoryPlayerFlags>()) {}

std::optional<std::filesystem::path> UserController::ProfilePath(const std::string& userId) {
    if (!IsSafeId(userId)) return std::nullopt;
    return std::filesystem::path(engine::Paths::persistentDataPath()) / "profiles" / (userId + ".json");
}

core::Task<void> UserController::FetchUserData(std::string userId, bool isAuthenticated,
                                               core::CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    *user_ = cloud::User();
    user_->Id = userId;
    user_->isAuthenticated = isAuthenticated;
    loaded_ = true;
    const auto path = ProfilePath(userId);
    if (!path) {
        core::Log::ErrorF("[{}] The user id cannot name a profile file; the profile starts empty.", Tag);
        co_return;
    }
    if (!engine::Files::IsFile(*path)) co_return;
    const auto text = engine::Files::ReadText(*path);
    auto parsed = text ? core::ParseJson(*text) : core::JsonParseResult{};
    if (!parsed || !parsed.value->is_object()) {
        const auto aside = engine::Files::MoveAside(*path);
        core::Log::ErrorF(
            "[{}] The stored profile could not be read; it was moved to {} and the profile starts "
            "empty.",
            Tag, aside ? aside->string() : std::string("(nowhere)"));
        co_return;
    }
    core::Populate(*parsed.value, *user_, "User");
    // The file names the profile; its content cannot move it to another id.
    user_->Id = userId;
    user_->isAuthenticated = isAuthenticated;
}

bool UserController::StoreLocally() {
    const auto path = ProfilePath(user_->Id);
    if (!path) return false;
    engine::Files::CreateFolders(path->parent_path());
    if (!engine::Files::WriteAtomic(*path, core::WriteJsonIndented(ToJson(*user_)))) {
        core::Log::ErrorF("[{}] The profile could not be written to {}", Tag, path->string());
        return false;
    }
    return true;
}

void UserController::RenewDailyPlayData() {
    user_->lastPlayDate = Today();
}

core::Task<void> UserController::OnDefaultLevelSuccess(int guessStep, core::CancellationToken) {
    auto& u = *user_;
    ++u.winCount;
    ++u.currentWinStreak;
    ++u.currentLevelIndex;
    u.failStreak = 0;
    flags_->SetFailStreak(0);
    if (u.currentWinStreak > u.maxWinStreak) u.maxWinStreak = u.currentWinStreak;
    if (guessStep >= 0) {
        if (u.guessOrder.size() <= static_cast<std::size_t>(guessStep))
            u.guessOrder.resize(static_cast<std::size_t>(guessStep) + 1, 0);
        ++u.guessOrder[static_cast<std::size_t>(guessStep)];
    }
    RenewDailyPlayData();
    StoreLocally();
    co_return;
}

core::Task<void> UserController::OnDefaultLevelFail(core::CancellationToken) {
    ++user_->loseCount;
    user_->currentWinStreak = 0;
    RenewDailyPlayData();
    StoreLocally();
    co_return;
}

core::Task<void> UserController::SetDailyProgress(int year, int month, std::int64_t progress,
                                                  core::CancellationToken) {
    user_->dailyProgress[fmt::format("{:04}/{:02}/01", year, month)] = progress;
    StoreLocally();
    co_return;
}

} // namespace cloud
