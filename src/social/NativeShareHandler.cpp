/*
 * Collects the player's figures, writes them as text and, when a picture is wanted, as a card,
 * then opens the share sheet. InjectFrom has to run first, because the services it fills are what
 * ReadStatistics asks; a missing service only leaves its figures at their defaults. Share picks
 * the variant and keeps the running task, and both variants end in ShareNow. There the figures are
 * read once, so the text and the card agree. OnDestroy cancels the token that ShareNow waits with.
 */
#include "social/NativeShareHandler.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/localization/LocalizationService.h"
#include "leagues/ILeaderboardService.h"
#include "leagues/ILeagueController.h"
#include "leagues/League.h"
#include "services/share/NativeShare.h"
#include "ui/widgets/Recorder.h"

namespace social {
namespace {
using engine::Color;
const Color kInk = Color::FromBytes(0x2C, 0x3E, 0x50);
} // namespace

void NativeShareHandler::Construct(core::Optional<cloud::IUserController> userController,
                                   core::Optional<foundation::LocalizationService> localizationService,
                                   core::Optional<leagues::ILeagueController> leagueController,
                                   core::Optional<leagues::ILeaderboardService> leaderboardService) {
    userController_ = userController;
    localizationService_ = localizationService;
    leagueController_ = leagueController;
    leaderboardService_ = leaderboardService;
}

void NativeShareHandler::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    // Set before Inject runs, so a repeated or nested call returns at once and the first services
    // stay in place.
    injected_ = true;
    container.Inject(*this);
}

void NativeShareHandler::OnDestroy() {
    lifetime_.Cancel();
}

std::string NativeShareHandler::Localize(const std::string& key) const {
    // Without the service the key itself is shown, so the text and the card can still be built.
    return localizationService_ ? localizationService_->GetLocalizedString(key, "UI") : key;
}

void NativeShareHandler::Share() {
    share_ = willShareScreenShot ? ShareStatsAndScreenShot() : ShareStats();
}

core::Task<ShareStatistics> NativeShareHandler::ReadStatistics() {
    ShareStatistics stats;
    auto users = userController_;
    auto user = users ? users->User() : nullptr;
    // With no user the defaults are returned and the share goes on with them.
    if (!user) co_return stats;
    stats.totalGames = users->TotalGameCount();
    stats.wins = user->WinCount();
    if (leagueController_) {
        auto byId = leagueController_->GetLeagueByID(user->League());
        const leagues::League league = co_await byId;
        stats.leagueTitle = league.title;
        stats.leagueLevel = league.level;
    }
    // The local pointer keeps the service alive across both waits below, whatever happens to the
    // member meanwhile.
    auto rooms = leaderboardService_;
    if (rooms && rooms->IsInLeague()) {
        auto fetch = rooms->FetchRoom(42);
        co_await fetch;
        // The own entry is requested only after FetchRoom has finished. Outside a league, or
        // without an entry, rank stays unset.
        auto own = rooms->FetchUser();
        auto entry = co_await own;
        if (entry) stats.rank = entry->Rank();
    }
    co_return stats;
}

core::Task<std::string> NativeShareHandler::EmojiBlockText() {
    auto read = ReadStatistics();
    const ShareStatistics stats = co_await read;
    co_return BuildShareText(stats, emoji, [this](const std::string& key) { return Localize(key); });
}

core::Task<void> NativeShareHandler::ShareStats() {
    return ShareNow(false);
}

core::Task<void> NativeShareHandler::ShareStatsAndScreenShot() {
    return ShareNow(true);
}

core::Task<void> NativeShareHandler::ShareNow(bool withPicture) {
    // Taken before the first co_await: self tells afterwards whether the component still exists,
    // and the token can then be used without reading a member.
    engine::ObjectRef<NativeShareHandler> self(this);
    auto token = lifetime_.Token();
    auto read = ReadStatistics();
    const ShareStatistics stats = co_await read;
    co_await core::Tasks::NextFrame(token);
    // The component may have been destroyed during the waits, and everything below reads its
    // members.
    if (!self) co_return;
    const std::string text = BuildShareText(stats, emoji, [self](const std::string& key) { return self->Localize(key); });
    core::Log::Info("Share: " + text);
    services::share::NativeShare share;
    if (withPicture) {
        const std::string picture = self->TakePicture(stats);
        // An empty path means that no picture was written; the text is then shared alone.
        if (!picture.empty()) share.AddFile(picture);
    }
    share.SetSubject(Subject).SetText(text).SetUrl(ShareLink).SetCallback(
        [](services::share::ShareResultType result, const std::string& target) {
            core::Log::Info(std::string("Share result: ") + services::share::ToString(result) +
                            ", selected app: " + target);
        });
    share.Share();
}

std::string NativeShareHandler::TakePicture(const ShareStatistics& stats) {
    // The card lives only for the capture: its camera must not draw into the screen's frames.
    auto& root = engine::GameObject::Create("ShareImage");
    auto& camera = root.AddComponent<engine::Camera>();
    camera.setBackgroundColor(Color::FromBytes(0xEB, 0xE3, 0xD9));
    camera.setEnabled(false);
    auto& recorder = root.AddComponent<ui::Recorder>();
    recorder.SetCamera(&camera);
    auto& canvasObject = engine::GameObject::Create("ShareCard", &root.transform());
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&camera);
    auto& card = engine::StretchToParent(canvasObject.AddComponent<engine::RectTransform>());
    auto line = [&card](const std::string& name, const std::string& text, float y, float size) {
        auto& label = engine::MakeLabel(name, card, text, {0, y}, {760, 110}, size, kInk);
        // Localized words and league titles are drawn as they are, with no tags interpreted.
        label.setRichText(false);
    };
    line("Title", "Pellum", 420, 110);
    line("Heading", Localize("my-pellum-stats"), 260, 60);
    line("Played", Localize("played") + ": " + std::to_string(stats.totalGames), 120, 56);
    line("Won", Localize("won") + ": " + std::to_string(stats.wins), 0, 56);
    // A level of zero or below is left out: title "Gold" with level 2 gives "Gold 2", with level 0
    // just "Gold".
    line("League", Localize("league") + ": " + stats.leagueTitle +
                       (stats.leagueLevel > 0 ? " " + std::to_string(stats.leagueLevel) : std::string()),
         -120, 56);
    line("Rank", Localize("rank") + ": " + (stats.rank ? std::to_string(*stats.rank) : std::string("-")), -240, 56);
    // Enabled for this one capture only: a camera that is off draws no canvas.
    camera.setEnabled(true);
    const std::string path = recorder.GetScreenShot(ImageWidth, ImageHeight);
    // The camera is on by now, so a delayed removal could let it draw into a normal frame. The
    // card is a child of root and goes with it.
    engine::Object::DestroyImmediate(root);
    return path;
}

} // namespace social
