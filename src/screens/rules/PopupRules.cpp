/*
 * Decides whether a popup may offer itself now and which template it is built from. The entry
 * points GetCondition and GetConditionDelayed first ask GetPrefab for a template, then await the
 * rule's own Holds or HoldsDelayed, which combine the player's state with the base's Config,
 * Level, session and interval tests. Services are held weakly and locked at each use, so a rule
 * has to be injected first and must have an answer for a service that is gone. For bundles
 * GetPrefab also picks the offer that Init later hands to the popup, so those two calls belong in
 * that order.
 */
#include "screens/rules/PopupRules.h"

#include "billing/IBillingProvider.h"
#include "cloud/IUserController.h"
#include "cloud/ITimeController.h"
#include "cloud/User.h"
#include "cloud/auth/FacebookAuthenticator.h"
#include "cloud/auth/GoogleAuthenticator.h"
#include "cloud/auth/IAuthenticationService.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "core/time/DeviceClock.h"
#include "economy/store/IAPShowCaseData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/locator/ServerTime.h"
#include "framework/data/KorvelFrameworkData.h"
#include "leagues/ILeaderboardService.h"
#include "screens/daily/DailyDates.h"
#include "store/IShowCaseDataPopup.h"
#include "ui/popups/PopupService.h"

namespace screens {

// Zero is handled apart because a modulo by zero is undefined. With n = 3 a count of 6 passes and
// 7 does not; a count of 0 passes for whatever n.
bool EveryNTries(std::int32_t tryCount, std::int32_t n) {
    if (n == 0) return tryCount == 0;
    return tryCount % n == 0;
}

// ---- the base

void PopupRule::Construct(core::Optional<foundation::StandardSetupConfigs> configs,
                          core::Optional<foundation::DataService> dataService,
                          core::Optional<ui::PopupService> popupService) {
    configs_ = configs.Ptr();
    dataService_ = dataService.Ptr();
    popupService_ = popupService.Ptr();
}

// Here the static type is PopupRule, so this Inject serves the base's Construct. A derived rule's
// own Construct hides that one, which is why such rules call Inject again from InjectRule with
// their own type.
void PopupRule::InjectCondition(core::DiContainer& container) {
    container.Inject(*this);
    userController_ = container.TryResolve<cloud::IUserController>();
    InjectRule(container);
}

// The template test comes first, so a rule without one never starts Holds, nor the server request
// a Holds may make.
core::Task<bool> PopupRule::GetCondition() {
    if (!GetPrefab()) co_return false;
    auto holds = Holds();
    co_return co_await holds;
}

core::Task<bool> PopupRule::GetConditionDelayed() {
    if (!GetPrefab()) co_return false;
    auto holds = HoldsDelayed();
    co_return co_await holds;
}

// Never null: without a configuration the rules share one default-built set of values. The
// returned share keeps the data valid for the caller even if the service goes away meanwhile.
std::shared_ptr<const foundation::StandardSetupConfigData> PopupRule::Config() const {
    if (auto configs = configs_.lock())
        if (auto data = configs->Data()) return data;
    static const auto defaults = std::make_shared<const foundation::StandardSetupConfigData>();
    return defaults;
}

std::int32_t PopupRule::Level() const {
    const auto controller = userController_.lock();
    const auto user = controller ? controller->User() : nullptr;
    return user ? user->currentLevelIndex : 0;
}

// The result points into the popup service's settings or into this rule, so the caller does not
// own it and must not keep it longer than they live.
const ui::PopupTemplate* PopupRule::GetPrefab() const {
    const std::string name = PopupName();
    if (auto popups = popupService_.lock())
        for (const auto& candidate : popups->PopupSettings().BasePopups)
            if (candidate.name == name) return &candidate;
    const std::string path = "Popups/" + name;
    // HasCurrent is asked before Current, as there may be no running world; the rule then has no
    // template and does not qualify.
    if (!engine::World::HasCurrent() || !engine::World::Current().templates().Has(path)) return nullptr;
    // Named as the registered template, so the popup sits where its own screens put it.
    if (registered_.name != path)
        registered_ = ui::PopupTemplate::Of<ui::BasePopup>(path, [path](engine::GameObject& root) {
            if (const auto* builder = engine::World::Current().templates().Find(path)) (*builder)(root);
        });
    // Built once and kept, since the path of a rule does not change. Its builder is looked up
    // again at each build, so it comes from the world that is current then.
    return &registered_;
}

// ---- season result, sign-in, nickname

core::Task<bool> SeasonEndedCondition::Holds() {
    const auto controller = userController_.lock();
    const auto user = controller ? controller->User() : nullptr;
    if (!user) co_return false;
    // A player who never took part in a season has nothing to acknowledge.
    if (user->oldLeague == -1 && user->league == 0) co_return false;
    // A difference in either league between the profile and the controller is enough. There is no
    // session or interval test here, so the rule holds again until the two sides agree.
    co_return user->oldLeague != controller->OldLeague() || user->league != controller->League();
}

void UserLoginCondition::InjectRule(core::DiContainer& container) {
    container.Inject(*this);
}

core::Task<bool> UserLoginCondition::Holds() {
    const auto auth = auth_.lock();
    // Either provider is enough. A missing authentication service counts as not signed in, so the
    // invitation can still qualify.
    const bool signedIn = auth && (auth->IsSignedInWithAuthenticator<cloud::FacebookAuthenticator>() ||
                                   auth->IsSignedInWithAuthenticator<cloud::GoogleAuthenticator>());
    co_return !signedIn && EveryTries(Config()->LoginPopupAppearInterval()) && NotShownInSession();
}

void PlayerNameCondition::InjectRule(core::DiContainer& container) {
    container.Inject(*this);
}

core::Task<bool> PlayerNameCondition::Holds() {
    const auto leaderboard = leaderboard_.lock();
    const auto controller = userController_.lock();
    if (!leaderboard || !controller) co_return false;
    co_return leaderboard->IsInLeague() && leaderboard->IsLeaguesActive() && NotShownInSession() &&
        EveryTries(Config()->PlayerNamePopupAppearInterval()) && controller->IsUsingDefaultNick();
}

// ---- the offers

void OfferRule::InjectRule(core::DiContainer& container) {
    container.Inject(*this);
}

bool OfferRule::BillingReady() const {
    const auto billing = billing_.lock();
    return billing && billing->IsReady();
}

core::Task<bool> RemoveAdsCondition::Holds() {
    if (!BillingReady()) co_return false;
    co_return !framework::KorvelFrameworkData::IsPremium() && NotShownInSession() &&
        EveryTries(Config()->NoAdsPopupAppearInterval());
}

// Leaves out the session and interval tests of Holds and defers to the base's delayed condition.
// The call is qualified with PopupRule because an unqualified one would come back to this
// override.
core::Task<bool> RemoveAdsCondition::HoldsDelayed() {
    if (!BillingReady() || framework::KorvelFrameworkData::IsPremium()) co_return false;
    auto delayed = PopupRule::HoldsDelayed();
    co_return co_await delayed;
}

bool PiggyBankCondition::Filled() const {
    const auto config = Config();
    const auto settings = config->PiggyBankSettings();
    // Without settings in the configuration there is no piggy bank to offer.
    if (settings.maxGemToCap <= 0 && settings.minGemAmountToPurchase <= 0) return false;
    const auto controller = userController_.lock();
    const auto user = controller ? controller->User() : nullptr;
    // Without a profile or a piggy currency the content counts as 0.
    const double gems = user && user->PiggyScriptable ? user->PiggyScriptable->Currency() : 0.0;
    // The lower of the two thresholds decides: with a cap of 100 and a purchase minimum of 60, 60
    // gems qualify and 59 do not.
    return Level() >= settings.unlockLevel &&
        (gems >= settings.maxGemToCap || gems >= settings.minGemAmountToPurchase);
}

core::Task<bool> PiggyBankCondition::Holds() {
    if (!BillingReady()) co_return false;
    co_return Filled() && NotShownInSession() && EveryTries(Config()->PiggyBankPopupAppearInterval());
}

core::Task<bool> PiggyBankCondition::HoldsDelayed() {
    if (!BillingReady() || !Filled()) co_return false;
    auto delayed = PopupRule::HoldsDelayed();
    co_return co_await delayed;
}

// Gathers the billing products of every configured key, then walks the configured entries and
// takes the first product with the entry's name. With entries A, B and C, where B is bought and C
// is unknown to billing, only A is returned. Each call makes new offer objects, so compare offers
// by product, not by pointer.
std::vector<std::shared_ptr<economy::IAPShowCaseData>> BundleCondition::GetProducts() const {
    std::vector<std::shared_ptr<economy::IAPShowCaseData>> offers;
    const auto billing = billing_.lock();
    if (!billing) return offers;
    const auto config = Config();
    framework::billing::ProductList candidates;
    for (const auto& key : config->BundlePopupProductKeys())
        for (auto& product : billing->GetProductsByProperty(BundlePopupTypeKey, key))
            candidates.push_back(product);
    for (const auto& entry : config->BundlePopupSettings().popupDetails) {
        std::shared_ptr<framework::billing::IBillingProduct> found;
        for (const auto& product : candidates)
            if (product && product->GetName() == entry.productName) {
                found = product;
                break;
            }
        // Only the first match is looked at: once it is bought the entry is dropped, even if
        // another candidate bears the same name.
        if (!found || billing->DidPurchasedItem(found->GetId())) continue;
        auto offer = std::make_shared<economy::IAPShowCaseData>();
        offer->product = found;
        offers.push_back(offer);
    }
    return offers;
}

core::Task<bool> BundleCondition::Holds() {
    if (!BillingReady()) co_return false;
    co_return !GetProducts().empty() && NotShownInSession() && EveryTries(Config()->BundlePopupAppearInterval());
}

core::Task<bool> BundleCondition::HoldsDelayed() {
    if (!BillingReady() || GetProducts().empty()) co_return false;
    auto delayed = PopupRule::HoldsDelayed();
    co_return co_await delayed;
}

// Each call chooses anew and overwrites tempShowCaseData, with null when nothing is left to offer;
// the const_cast is there because the overridden method is const. A template can come back even
// without an offer, so it is Holds and HoldsDelayed that turn an empty list away.
const ui::PopupTemplate* BundleCondition::GetPrefab() const {
    const auto offers = GetProducts();
    chosen_ = offers.empty() ? nullptr : offers.front();
    const_cast<BundleCondition*>(this)->tempShowCaseData = chosen_;
    std::string wanted;
    if (chosen_ && chosen_->product)
        if (const auto* properties = chosen_->product->GetProperties())
            if (auto it = properties->find("template"); it != properties->end()) wanted = it->second;
    // A product that names no template, or one not in the list, falls through to the first bundle
    // template.
    for (const auto& candidate : bundlePopups)
        if (!wanted.empty() && candidate.name == wanted) return &candidate;
    if (!bundlePopups.empty()) return &bundlePopups.front();
    // No bundle templates of its own: the one registered for the store's bundle popup.
    return PopupRule::GetPrefab();
}


// Uses the offer left by the latest GetPrefab. A popup that does not implement IShowCaseDataPopup
// is left untouched.
void BundleCondition::Init(ui::BasePopup& popup) {
    if (!tempShowCaseData) return;
    if (auto* offer = dynamic_cast<store::IShowCaseDataPopup*>(&popup)) offer->SetShowCaseData(tempShowCaseData);
}

// ---- tutorials

void DailyGameplayTutorialCondition::InjectRule(core::DiContainer& container) {
    container.Inject(*this);
}

// An empty answer means the day could not be determined: no time service, no server time within
// the limit, or no profile. Callers must keep it apart from false, which means today is not yet
// won.
core::Task<std::optional<bool>> DailyGameplayTutorialCondition::IsCurrentDayPlayed() {
    const auto timeController = timeController_.lock();
    if (!timeController) co_return std::nullopt;
    core::CancellationTokenSource limit;
    limit.CancelAfter(kServerTimeLimit);
    auto request = timeController->GetServerTime(limit.Token());
    // Settle yields an outcome to inspect, so a failed or cancelled request becomes an empty
    // answer here.
    auto outcome = co_await core::Tasks::Settle(request);
    if (!outcome.Succeeded() || !outcome.Value()) co_return std::nullopt;
    serverTime = outcome.Value();
    // Locked only after the wait, so the controller is not held during the request and the profile
    // is read as it stands now.
    const auto controller = userController_.lock();
    const auto user = controller ? controller->User() : nullptr;
    if (!user) co_return std::nullopt;
    const auto date = PlayerDate(core::DeviceClock::Current().localNow(), serverTime->ServerDate());
    const auto today = ToCivil(date);
    const auto& progress = user->DailyProgress();
    const auto it = progress.find(MonthKey(today.year, today.month));
    // A month without an entry has no day won. Day 1 is bit 0, so a mask of 5 (binary 101) means
    // days 1 and 3 are won.
    const std::int64_t mask = it == progress.end() ? 0 : it->second;
    co_return IsBitSet(mask, today.day - 1);
}

// The local tests are read before the wait and combined after it, so they reflect the moment of
// the call. has_value stands before the dereference, and an unknown day does not qualify.
core::Task<bool> DailyGameplayTutorialCondition::Holds() {
    const bool isShown = engine::PlayerPrefs::HasKey(ShownKey);
    const bool unlocked = Level() >= Config()->DailyChallengePlayableAfterLevelCount();
    const bool notShownInSession = NotShownInSession();
    auto played = IsCurrentDayPlayed();
    const auto answer = co_await played;
    co_return !isShown && answer.has_value() && unlocked && notShownInSession && !*answer;
}

// A missing data service counts as not yet shown, leaving the level and the session test to
// decide.
core::Task<bool> StarChestTutorialCondition::Holds() {
    const auto data = dataService_.lock();
    const bool shown = data && data->IsStarChestTutorialShown();
    co_return !shown && Level() >= Config()->StarChestSettings().unlockLevel && NotShownInSession();
}

core::Task<bool> LevelChestTutorialCondition::Holds() {
    const auto data = dataService_.lock();
    const bool shown = data && data->IsLevelChestTutorialShown();
    co_return !shown && Level() >= Config()->LevelChestSettings().unlockLevel && NotShownInSession();
}

// Each call makes new rules without services; until they are injected, Config gives its defaults
// and Level gives 0.
std::vector<std::shared_ptr<ui::PopupConditionBase>> DefaultPopupConditions() {
    return {std::make_shared<SeasonEndedCondition>(),       std::make_shared<UserLoginCondition>(),
            std::make_shared<BundleCondition>(),            std::make_shared<RemoveAdsCondition>(),
            std::make_shared<PlayerNameCondition>(),        std::make_shared<PiggyBankCondition>(),
            std::make_shared<DailyGameplayTutorialCondition>(), std::make_shared<StarChestTutorialCondition>(),
            std::make_shared<LevelChestTutorialCondition>()};
}

} // namespace screens
