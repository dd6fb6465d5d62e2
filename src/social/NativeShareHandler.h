#pragma once
// Builds the statistics text (games, wins, league and rank), takes the share picture when asked (an
// 800 by 1200 card of the same statistics, drawn offscreen by the share-image recorder) and hands
// both to the share sheet.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "social/ShareText.h"

namespace cloud {
class IUserController;
}
namespace foundation {
class LocalizationService;
}
namespace leagues {
class ILeaderboardService;
class ILeagueController;
} // namespace leagues
namespace ui {
class Recorder;
}

namespace social {

class NativeShareHandler final : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* Subject = "Pellum";
    static constexpr const char* ShareLink = "https://pellum.example/s";
    static constexpr int ImageWidth = 800;
    static constexpr int ImageHeight = 1200;

    ShareEmoji emoji;
    bool willShareScreenShot = true;

    void Construct(core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<leagues::ILeagueController> leagueController,
                   core::Optional<leagues::ILeaderboardService> leaderboardService);
    void InjectFrom(core::DiContainer& container) override;

    // Starts the share without waiting for it.
    void Share();
    core::Task<void> ShareStats();
    core::Task<void> ShareStatsAndScreenShot();
    core::Task<std::string> EmojiBlockText();
    const core::Task<void>& ShareTask() const { return share_; }

protected:
    void OnDestroy() override;

private:
    core::Task<ShareStatistics> ReadStatistics();
    core::Task<void> ShareNow(bool withPicture);
    // Draws the card of `stats` and writes it; the file's path, or empty text.
    std::string TakePicture(const ShareStatistics& stats);
    std::string Localize(const std::string& key) const;

    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<leagues::ILeagueController> leagueController_;
    std::shared_ptr<leagues::ILeaderboardService> leaderboardService_;
    engine::ObjectRef<ui::Recorder> recorder_;
    bool injected_ = false;
    core::Task<void> share_ = core::Tasks::CompletedTask();
    core::CancellationTokenSource lifetime_;
};

} // namespace social
