/*
 * Wires a whole economy in one fixture constructor: recording doubles for the profile and the
 * league room go into a container beside the services, and the currency, inventory and flow
 * bindings are added on top of them. What the economy sends out lands in plain vectors that a test
 * reads back, and both doubles write to one shared journal, so the order between a profile call
 * and a room call can be checked. Analytics events are gathered by a listener into a list of their
 * own. Fixtures derive from the rig, add their bindings to the same container, and publish a
 * configuration when the defaults are not enough.
 */
#pragma once
// The main scene's economy on the manual clock: the currencies of a small asset list (gems, hints,
// cups, hammers) over a recording profile controller and league room, the real analytics service
// behind a gateway, the save file and the sound service, a canvas with the flow handler, and counters
// made on request.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/AnalyticsService.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "economy/currency/CurrencyInstaller.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/FakeBilling.h"
#include "economy/flow/KorvelFlowHandler.h"
#include "economy/flow/KorvelFlowInstaller.h"
#include "economy/inventory/InventoryService.h"
#include "economy/inventory/PurchaseGrantInbox.h"
#include "economy/inventory/RewardView.h"
#include "economy/panels/CurrencyPanelHandler.h"
#include "economy/panels/CurrencyPanelView.h"
#include "engine/audio/AudioTestFixture.h"
#include "engine/files/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/application/FakeGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/save/SaveService.h"
#include "framework/logging/DebugAdapter.h"
#include "leagues/ILeaderboardService.h"
#include "support/NullUserController.h"
#include "support/TempFolder.h"
#include "ui/audio/SoundService.h"

namespace economytest {

using foundation::CurrencyID;

// A profile that keeps what the economy sends it.
struct RecordingUserController : testsupport::NullUserController {
    // Shared and mutable on purpose: tests write the open counts or the current avatar straight
    // into it, and the avatar methods below change the same object, so the next reader sees the
    // result.
    std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
    std::vector<std::pair<CurrencyID, double>> increments;
    std::vector<CurrencyID> chestOpens;
    // Not owned. The rig points it at its own journal; while it is null the calls are still
    // recorded, only without their place in the common order.
    std::vector<std::string>* journal = nullptr;

    std::shared_ptr<cloud::User> User() const override { return user; }
    // Notes the change but applies nothing to `user`, so a balance has to be read from the
    // currency itself. The task returned is already finished, which means a caller gets its answer
    // without a frame passing.
    core::Task<void> ModifyCurrency(CurrencyID id, double value, core::CancellationToken) override {
        increments.emplace_back(id, value);
        if (journal) journal->push_back("cloud");
        return Done();
    }
    // Leaves the profile's open counts as they were. The chest tests depend on that: the count
    // seeds the reward choice, so the same chest opened twice gives the same set until a test
    // changes the count.
    core::Task<void> OnChestOpen(CurrencyID id) override {
        chestOpens.push_back(id);
        return Done();
    }
    // Ownership is the presence of the key, whatever its value. A second purchase of the same id
    // answers false and leaves the map alone.
    core::Task<bool> OnAvatarPurchased(std::string id) override {
        if (user->avatars.count(id) > 0) return core::Tasks::FromResult(false);
        user->avatars[id] = true;
        return core::Tasks::FromResult(true);
    }
    // False here means that nothing changed because the id was already the current one. Whether
    // the avatar is owned is not looked at, so that rule must be kept by the caller.
    core::Task<bool> OnAvatarChanged(std::string id) override {
        if (user->currentAvatar == id) return core::Tasks::FromResult(false);
        user->currentAvatar = id;
        return core::Tasks::FromResult(true);
    }
};

// Only AddScore leaves a trace; the other calls answer at once with fixed values. The room and
// user fetches finish with null pointers, and both league checks say that no league is active.
struct RecordingLeaderboard : leagues::ILeaderboardService {
    std::vector<std::int64_t> scores;
    std::vector<std::string>* journal = nullptr;
    void SetCurrentUser(std::optional<std::string>, std::string) override {}
    core::Task<void> SetLeagueAndRoom(std::string, std::string) override { return core::Tasks::CompletedTask(); }
    core::Task<bool> AddScore(std::int64_t score) override {
        scores.push_back(score);
        if (journal) journal->push_back("room");
        return core::Tasks::FromResult(true);
    }
    // The rest of the room is not played here.
    OnCurrentUserChange onCurrentUserChange() const override { return onCurrentUserChange_; }
    // The handler is kept so that the getter can return it, but nothing in this class calls it.
    void setOnCurrentUserChange(OnCurrentUserChange handler) override { onCurrentUserChange_ = std::move(handler); }
    core::Task<std::shared_ptr<leagues::LeaderboardRoom>> FetchRoom(float) override {
        return core::Tasks::FromResult(std::shared_ptr<leagues::LeaderboardRoom>());
    }
    bool HasRoomCache(float) const override { return false; }
    core::Task<std::shared_ptr<leagues::ILeaderboardUser>> FetchUser() override {
        return core::Tasks::FromResult(std::shared_ptr<leagues::ILeaderboardUser>());
    }
    core::Task<bool> CheckIsLeaguesActive() override { return core::Tasks::FromResult(false); }
    core::Task<bool> DeleteUserRecord() override { return core::Tasks::FromResult(true); }
    core::Task<void> SetUsername(std::string) override { return core::Tasks::CompletedTask(); }
    bool IsInLeague() const override { return false; }
    bool IsLeaguesActive() const override { return false; }

private:
    OnCurrentUserChange onCurrentUserChange_;
};

// Describes one currency for the installer. The defaults fit the gems; the small currencies pass 1
// and 10 instead, and `kind` picks where the amount is kept, for example the league room for the
// cups.
inline economy::CurrencyAsset Asset(CurrencyID id, std::string name, double perPoint = 10, std::uint32_t max = 50,
                                    std::string kind = "UserDataCurrencyScriptable") {
    economy::CurrencyAsset asset;
    asset.name = std::move(name);
    asset.CurrencyID = id;
    asset.kind = std::move(kind);
    asset.icon = {"gem", "#3FA7E8"};
    // Built from asset.name because `name` was moved from above. "Gem" gives "GemPiece".
    asset.korvelPiece = asset.name + "Piece";
    asset.korvelPerPoint = perPoint;
    asset.maxKorvelAmount = max;
    return asset;
}

// Base of the economy fixtures. A derived constructor runs after this one, so it finds the
// container, the canvas and the flow handler ready for use.
class EconomyRig : public audiotest::AudioTest {
protected:
    EconomyRig() {
        // Comes before the save service is made, so that the service starts with the temporary
        // folder as its persistent path. This is why `save` has no initializer at its declaration,
        // unlike the other services.
        engine::Paths::SetPersistentDataPath(folder.path());
        save = std::make_shared<foundation::SaveService>();
        // One list for both doubles: a change that reaches the profile and then the room reads
        // "cloud", "room".
        users->journal = &journal;
        room->journal = &journal;
        gateway->services.analytics = analytics;
        // Keeps every event, not just the economy's; EconomyEvents filters them later. The lambda
        // captures the rig itself, so the fixture must stay where it was built.
        trackedEvents_ = analytics->OnTrackEventForTest.Add([this](const std::string& name, const core::Json& parameters) {
            tracked.push_back({name, parameters});
        });
        gateway->services.billing = billing;
        container->Bind<cloud::IUserController>().FromInstance(users);
        container->Bind<leagues::ILeaderboardService>().FromInstance(room);
        container->Bind<framework::IKorvelFrameworkGateway>().FromInstance(gateway);
        container->Bind<foundation::SaveService>().FromInstance(save);
        container->Bind<ui::SoundService>().FromInstance(sounds);
        economy::CurrencySystemSettings settings;
        settings.currencyScriptables = {Asset(CurrencyID::GemID, "Gem"), Asset(CurrencyID::HintID, "Hint", 1, 10),
                                        Asset(CurrencyID::CupID, "Cup", 10, 50, "LeaderboardDataCurrencyScriptable"),
                                        Asset(CurrencyID::HammerID, "Hammer", 1, 10),
                                        Asset(CurrencyID::SkipID, "Skip", 1, 10, "LocalFileCurrencyScriptable"),
                                        Asset(CurrencyID::LevelChestID, "LevelChest", 1, 10),
                                        Asset(CurrencyID::StarChestID, "StarChest", 1, 10)};
        pieceHolder = &engine::GameObject::Create("KorvelPieces").transform();
        // The currencies are installed once the profile, room, gateway, save file and sounds are
        // bound, so whatever they ask the container for is there. A test that needs another
        // currency has to add its asset to the list above.
        economy::CurrencyInstaller::Install(*container, settings, pieceHolder);
        container->Bind<economy::PurchaseGrantInbox>().AsSingle();
        container->Bind<economy::InventoryService>().AsSingle();
        economy::BindRewardViewFactory(*container);
        auto& canvasObject = engine::GameObject::Create("GameCanvas");
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        flow = &economy::KorvelFlowInstaller::MakeFlowHandler(canvasObject.transform());
        economy::KorvelFlowInstaller::Install(*container, *flow);
    }
    ~EconomyRig() override {
        // The destructor body runs before any member is destroyed, so the container lets go of its
        // objects while the folder, the journal and the doubles still exist. Members of a derived
        // fixture are already gone by then.
        container->Dispose();
    }

    // The game configuration as the economy reads it, from the members given (the rest defaults).
    void PublishConfigs(const core::Json& members) {
        auto configs = std::make_shared<foundation::StandardSetupConfigs>(
            core::FromJson<foundation::StandardSetupConfigData>(members, "test"));
        // Each call adds a new wrapper object and leaves earlier ones in the scene. The seeded
        // chest test publishes twice and expects the chest it already holds to follow the second
        // configuration.
        engine::GameObject::Create("KorvelFrameworkWrapper")
            .AddComponent<foundation::KorvelFrameworkWrapper>()
            .Construct(gateway, configs);
    }

    // Repeated calls reach the same currency, so a balance set through one call is seen by the
    // next. The id must be one of those listed in the constructor.
    economy::CurrencyScriptable& Currency(CurrencyID id) { return *container->Resolve<economy::CurrencyScriptable>(id); }

    // A counter of the currency on the canvas, on screen.
    economy::CurrencyPanelHandler& Counter(CurrencyID id, engine::Vector2 position = {0, -60},
                                           const std::string& name = "Counter") {
        auto& panel = economy::MakeCurrencyPanel(canvas->transform(), name, id, position);
        // Injection comes before Appear, so the panel has its dependencies when it starts to show
        // itself.
        foundation::InjectTreeFrom(panel.gameObject(), *container);
        panel.Appear();
        RunFrames(2);
        // The new panel was added to the canvas after the flow handler, so the handler is moved
        // back to the last place. Without this its position would depend on how many counters a
        // test makes.
        flow->transform().SetAsLastSibling();
        return panel;
    }

    // Runs frames (at most a second) until the task ends, then gives its result.
    template <typename T> T Await(core::Task<T> task) {
        // The task is captured by value, so the condition holds its own handle on it while the
        // loop runs. 62 is the limit in frames, and a task that is already complete needs none of
        // them.
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        loop.RunUntil(done, 62);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // One event as it reached the parent SDK's sink; `parameters` is null for one without parameters.
    struct TrackedEvent {
        std::string name;
        core::Json parameters;
    };
    // Copies keep the order of arrival, so back() is the latest economy event. It needs at least
    // one event to have been sent, since back() on an empty vector is undefined.
    std::vector<TrackedEvent> EconomyEvents() const {
        std::vector<TrackedEvent> out;
        for (const auto& event : tracked)
            if (event.name == "game_economy") out.push_back(event);
        return out;
    }
    // Declared before the subscription that fills it. Members are destroyed in reverse order, so
    // the list outlives its listener.
    std::vector<TrackedEvent> tracked;
    core::Subscription trackedEvents_;

    test::TempFolder folder;
    std::vector<std::string> journal;
    std::shared_ptr<RecordingUserController> users = std::make_shared<RecordingUserController>();
    std::shared_ptr<RecordingLeaderboard> room = std::make_shared<RecordingLeaderboard>();
    std::shared_ptr<framework::analytics::AnalyticsService> analytics =
        std::make_shared<framework::analytics::AnalyticsService>(
            std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ERROR));
    std::shared_ptr<FakeBilling> billing = std::make_shared<FakeBilling>();
    std::shared_ptr<testsupport::FakeGateway> gateway = std::make_shared<testsupport::FakeGateway>();
    std::shared_ptr<foundation::SaveService> save;
    std::shared_ptr<ui::SoundService> sounds = std::make_shared<ui::SoundService>();
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    // This pointer and the two below do not own anything: they refer to scene objects created in
    // the constructor.
    engine::Transform* pieceHolder = nullptr;
    engine::Canvas* canvas = nullptr;
    economy::KorvelFlowHandler* flow = nullptr;
};

} // namespace economytest
