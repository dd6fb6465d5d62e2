/*
 * Registers two named commands with the scenario host. Each checks its words first and returns an
 * empty string once it has done its part, or else a text saying why it could not.
 */
#include "app/SocialScenarioHooks.h"

#include "app/GameScenes.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scenario/EngineScenarioHost.h"
#include "foundation/root/SceneContext.h"
#include "services/firebase/Messaging.h"
#include "social/FriendsService.h"

namespace app {
namespace {

std::string FetchFriends(const std::vector<std::string>& args) {
    if (!args.empty()) return "fetch-friends takes no words";
    // Looked up on each call and not at registration, because the main scene need not exist when
    // the hooks are added.
    auto container = foundation::SceneContainers::ForSceneName(kMainSceneName);
    auto friends = container ? container->TryResolve<social::FriendsService>() : nullptr;
    if (!friends) return "no friends service in the main scene";
    // The task is started and not awaited, so an empty result means that the request began, not
    // that it succeeded.
    friends->GetFriends().Forget();
    return {};
}

std::string PushMessage(const std::vector<std::string>& args) {
    if (args.size() != 1) return "push-message takes the sender";
    // Goes in at the messaging entry point, so the message takes the path that follows delivery.
    services::firebase::FirebaseMessaging::DeliverMessage({args[0], "scenario"});
    return {};
}

} // namespace

void AddSocialScenarioHooks(engine::scenario::EngineScenarioHost& host) {
    host.AddHook("fetch-friends", FetchFriends);
    host.AddHook("push-message", PushMessage);
}

} // namespace app
