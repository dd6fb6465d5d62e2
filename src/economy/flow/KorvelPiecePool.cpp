/*
 * Builds flying pieces from a template and moves them between the pool's holder and their users.
 * Build registers the template if needed, instantiates it with injection and puts the currency's
 * icon on it. OnSpawned tells the piece which pool it belongs to, which is what lets its Dispose
 * return it; OnDespawned resets it and parks it under the holder again.
 */
#include "economy/flow/KorvelPiecePool.h"

#include <stdexcept>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/root/ContainerInjection.h"

namespace economy {
namespace {

constexpr float kPieceSize = 88;

void BuildPiece(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({kPieceSize, kPieceSize});
    // The shadow is created before the image so that, as the earlier sibling, it is drawn beneath
    // it.
    auto& shadow = engine::MakeUiElement("Shadow", rt, {5, -7}, {kPieceSize, kPieceSize})
                       .gameObject()
                       .AddComponent<engine::Image>();
    shadow.setColor(engine::Color::FromBytes(0, 0, 0, 70));
    // Neither picture takes raycasts, so a piece flying over a button does not swallow the tap.
    shadow.setRaycastTarget(false);
    auto& image = engine::MakeUiElement("Image", rt, {0, 0}, {kPieceSize, kPieceSize})
                      .gameObject()
                      .AddComponent<engine::Image>();
    image.setRaycastTarget(false);
    image.setPreserveAspect(true);
    auto& piece = root.AddComponent<PoolableKorvelFlowPiece>();
    piece.shadow = &shadow;
    piece.image = &image;
}

} // namespace

KorvelPiecePool::KorvelPiecePool(std::string templateName, engine::Transform* holder,
                                 std::weak_ptr<core::DiContainer> container, std::shared_ptr<engine::Sprite> visual)
    : templateName_(std::move(templateName)), holder_(holder), container_(std::move(container)),
      visual_(std::move(visual)) {
    core::MemoryPoolSettings settings;
    settings.initialSize = 0;
    Configure(settings, [this] { return Build(); });
}

std::shared_ptr<PoolableKorvelFlowPiece> KorvelPiecePool::Build() {
    EnsureKorvelPieceTemplate(templateName_);
    auto* root = engine::Templates::Instantiate(templateName_, holder_.Get(),
                                                foundation::InjectFromHook(container_.lock()));
    auto* piece = root ? root->GetComponentInChildren<PoolableKorvelFlowPiece>(true) : nullptr;
    if (!piece) {
        // The useless instance is destroyed before the throw, or it would stay behind under the
        // holder.
        if (root) engine::Object::Destroy(*root);
        throw std::logic_error("The piece template '" + templateName_ + "' makes no flying piece");
    }
    piece->SetVisual(visual_);
    return std::static_pointer_cast<PoolableKorvelFlowPiece>(piece->shared_from_this());
}

void KorvelPiecePool::OnSpawned(PoolableKorvelFlowPiece& piece) {
    KorvelComponentMemoryPool::OnSpawned(piece);
    piece.OnSpawned(this);
}

void KorvelPiecePool::OnDespawned(PoolableKorvelFlowPiece& piece) {
    // A destroyed piece must not be touched, but the base call below still runs for it so that the
    // pool's own bookkeeping is done.
    if (!piece.IsDestroyed()) {
        // This also clears the piece's listeners, and with them its share in the flow it flew for.
        piece.OnDespawned();
        if (holder_) piece.transform().SetParent(holder_.Get(), false);
    }
    KorvelComponentMemoryPool::OnDespawned(piece);
}

void EnsureKorvelPieceTemplate(const std::string& name) {
    // Build calls this for each new piece, so repeated calls with the same name have to be
    // harmless.
    engine::Templates::RegisterOnce(name, BuildPiece);
}

} // namespace economy
