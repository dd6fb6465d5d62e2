#pragma once
// The level-end popups of a daily level. They name the played day instead of a level, send the
// player back to the daily page when going home, and after a loss offer a retry: today's level for
// free, a past day's after a rewarded video. A won daily level pays nothing here; the level handler
// writes its progress bit. The one-time share reward (the free-gem badge) is the same as after a
// numbered level.
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "screens/levelend/EndGamePopup.h"
#include "screens/levelend/EndGameSubPopup.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine
namespace framework::ads {
class IAdProvider;
}

namespace screens {

class ArtIcons;
class IDailyRewards;

// "March 14th": the localized month of the daily level and the locale's ordinal of its day.
std::string DailyDayTitle(const level::LevelService* levelService, const foundation::LocalizationService* localization);

class DailySuccessPopup : public EndGamePopup {
public:
    void OnHomeButtonClicked() override;
};

class DailySuccessSubPopup : public EndGameSubPopup {
public:
    static constexpr const char* SharePlacement = "daily_success_share_button";

    engine::ObjectRef<engine::RectTransform> rewardVisual;
    engine::ObjectRef<engine::GameObject> freeGemBadge;
    engine::ObjectRef<engine::Text> scoreText;
    engine::ObjectRef<engine::Text> freeGemText;

    void OnShareButtonClicked();

protected:
    void InjectPopup(core::DiContainer& container) override;
    void BeginShow() override;
    void PlayAnimation() override;
    void OnDestroy() override;

private:
    int FreeGemOnShare() const;

    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<IDailyRewards> rewards_;
    std::shared_ptr<ArtIcons> icons_;
};

class DailyFailPopup : public EndGamePopup {
public:
    static constexpr const char* DailyRetryPlacement = "RewardVideo.DailyRetry";

    engine::ObjectRef<engine::GameObject> retryButton;
    engine::ObjectRef<engine::GameObject> rewardedRetryButton;

    void OnHomeButtonClicked() override;
    void RewardedRetryButtonClicked();
    bool IsRewardedRetryClicked() const { return isClicked; }
    const core::Task<void>& RewardedRetryTask() const { return rewardedTask_; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void PreAppear() override;
    void OnDestroy() override;

private:
    core::Task<void> RewardedRetryAsync();

    bool isClicked = false;
    std::shared_ptr<framework::ads::IAdProvider> adProvider_;
    core::Task<void> rewardedTask_;
};

class DailyFailSubPopup : public EndGameSubPopup {
protected:
    void BeginShow() override;
    void PlayAnimation() override;
};

} // namespace screens
