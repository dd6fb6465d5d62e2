#pragma once
// The stars of the level in progress. An eligible level gets one star on a column of the target-word
// row (saved with the level, so a resumed level shows the stars still standing). A guess with a wrong
// letter in the star's column knocks a piece off; the disclosure of that column's letter (by a guess,
// a hint or a booster) collects the star: the chest point is added at once and the star flies to
// the level screen's star chest. The level end waits for stars in flight and removes the rest.
#include <functional>
#include <memory>
#include <vector>

#include "board/BoardSignals.h"
#include "core/di/Inject.h"
#include "core/di/ServiceLifetime.h"
#include "core/events/Subscription.h"
#include "engine/scene/ObjectRef.h"
#include "level/LevelPorts.h"

namespace core {
class SignalBus;
}
namespace board {
class TargetWordDemonstrator;
class TWDTile;
} // namespace board
namespace economy {
class ChestService;
class StarChestData;
} // namespace economy
namespace foundation {
class DataService;
}

namespace store {

class StarChestInGameTarget;
class StarChestSubBoardButton;

class StarChestSubBoardHandler final : public level::IStarChestSubBoard, public core::ServiceLifetime {
public:
    static constexpr float kChestSlideSeconds = 0.35f;
    // Makes a star button (not yet placed) for the level screen.
    using ButtonFactory = std::function<StarChestSubBoardButton*()>;

    using Inject = core::Deps<board::TargetWordDemonstrator, core::SignalBus, core::Optional<economy::ChestService>,
                              core::Optional<foundation::DataService>>;
    StarChestSubBoardHandler(std::shared_ptr<board::TargetWordDemonstrator> targetWordDemonstrator,
                             std::shared_ptr<core::SignalBus> signalBus,
                             std::shared_ptr<economy::ChestService> chestService,
                             std::shared_ptr<foundation::DataService> dataService);
    ~StarChestSubBoardHandler() override;

    // The level screen's parts; without them stars are counted but not shown.
    void SetSceneParts(ButtonFactory factory, StarChestInGameTarget* inGameTarget);

    void Init(std::vector<level::CollectionItemDetails>& listDetails, int levelIndex, int tileCount) override;
    void Restore(std::vector<level::CollectionItemDetails>& listDetails) override;
    void WaitUntilStarsReached(std::function<void()> onStarsReached) override;
    void RemoveUnfoundStars() override;
    void RemoveStar(StarChestSubBoardButton* star);
    std::shared_ptr<economy::StarChestData> GetChestData() const;

    std::vector<StarChestSubBoardButton*> ActiveStars() const;
    std::size_t FlyingStarCount() const { return _flyingStarButtons.size(); }

private:
    void Subscribe();
    void CreateStar(level::CollectionItemDetails& details);
    void OnAnswerUpdate(const board::AnswerUpdateSignal& signal);
    void OnLetterDisclosed(const board::LetterDisclosed& signal);
    void Collect(StarChestSubBoardButton& star);
    void SetStarsVisible(board::BoosterType type, bool visible);

    std::shared_ptr<board::TargetWordDemonstrator> _targetWordDemonstrator;
    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<economy::ChestService> _chestService;
    std::shared_ptr<foundation::DataService> _dataService;
    ButtonFactory _starChestButtonFactory;
    engine::ObjectRef<StarChestInGameTarget> _starChestInGameTarget;
    std::vector<engine::ObjectRef<StarChestSubBoardButton>> _activeStarButtons;
    std::vector<int> _flyingStarButtons; // one entry per star in flight
    core::Subscriptions signals_;
};

} // namespace store
