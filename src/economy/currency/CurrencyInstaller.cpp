/*
 * Walks the settings' asset list and registers two recipes per currency id: one that builds and
 * injects the currency, one that hands out its flying pieces. The piece recipe resolves the
 * currency by the same id on its first run, because the pool needs the currency's icon sprite.
 */
#include "economy/currency/CurrencyInstaller.h"

#include <memory>

#include "cloud/IUserController.h"
#include "core/log/Log.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/data/DataService.h"
#include "foundation/save/SaveService.h"
#include "leagues/ILeaderboardService.h"
#include "ui/audio/SoundService.h"
#include "economy/currency/CurrencyStorageKinds.h"
#include "economy/flow/KorvelPiecePool.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"

namespace economy {
namespace {

template <typename Kind>
void BindKind(core::DiContainer& container, const CurrencyAsset& asset) {
    container.Bind<CurrencyScriptable, Kind>()
        .WithId(asset.CurrencyID)
        .FromMethod([asset](core::DiContainer& c) {
            // The asset is captured by value, so the recipe doesn't depend on the settings object
            // outliving Install. The constructor takes only the asset; the services have to come
            // through Inject.
            auto currency = std::make_shared<Kind>(asset);
            c.Inject(*currency);
            return currency;
        })
        .AsSingle();
}

void BindCurrency(core::DiContainer& container, const CurrencyAsset& asset) {
    // A throwaway object, made only to learn which class MakeCurrency picks, so the choice by kind
    // name lives in one place. The leaderboard kind derives from the profile kind, so a cast to
    // the profile kind would match both; that is why the profile kind is left to the final else.
    auto made = MakeCurrency(asset);
    if (std::dynamic_pointer_cast<LeaderboardDataCurrencyScriptable>(made))
        BindKind<LeaderboardDataCurrencyScriptable>(container, asset);
    else if (std::dynamic_pointer_cast<LocalFileCurrencyScriptable>(made))
        BindKind<LocalFileCurrencyScriptable>(container, asset);
    else
        BindKind<UserDataCurrencyScriptable>(container, asset);
}

} // namespace

void CurrencyInstaller::Install(core::DiContainer& container, const CurrencySystemSettings& settings,
                                engine::Transform* pieceHolder) {
    engine::ObjectRef<engine::Transform> holder(pieceHolder);
    for (const auto& asset : settings.currencyScriptables) {
        if (container.HasBinding<CurrencyScriptable>(asset.CurrencyID)) {
            core::Log::ErrorF("Currency {} is listed twice; the first asset is kept", asset.name);
            continue;
        }
        BindCurrency(container, asset);
        // The pool is made when the first piece is asked for, with the currency's icon.
        auto pool = std::make_shared<std::shared_ptr<KorvelPiecePool>>();
        const auto id = asset.CurrencyID;
        // An asset named "Gem" without a piece template of its own uses "GemFlowPiece".
        const std::string pieceTemplate = asset.korvelPiece.empty() ? asset.name + "FlowPiece" : asset.korvelPiece;
        container.BindFactory<PoolableKorvelFlowPiece::Factory>()
            .WithId(id)
            .FromMethod([pool, holder, id, pieceTemplate](core::DiContainer& c) {
                // The outer pointer is a box shared by the copies of this lambda, so they all see
                // the one pool. The container goes in as a weak pointer: it holds this recipe,
                // which holds the pool, and a strong pointer back would be a cycle.
                if (!*pool) {
                    auto currency = c.Resolve<CurrencyScriptable>(id);
                    *pool = std::make_shared<KorvelPiecePool>(pieceTemplate, holder.Get(), c.weak_from_this(),
                                                              currency->IconSprite());
                }
                return (*pool)->Spawn();
            });
    }
}

} // namespace economy
