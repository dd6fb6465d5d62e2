/*
 * Runs one cell of the avatar grid, which is ready to buy, owned, locked or for sale. Apart from
 * readyToBuy, the state is worked out afresh from the profile and the entry, and Setup turns it
 * into visible parts. A click selects, arms the purchase, buys or shakes the lock, and the
 * service's two events bring the other cells in line. Construct has to supply the services before
 * Init, which stores the entry, renews the subscriptions of an active cell and draws it.
 */
#include "economy/avatars/AvatarUIItem.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "economy/avatars/IAvatarService.h"
#include "economy/currency/CurrencyIconSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"

namespace economy {

void AvatarUIItem::Construct(std::shared_ptr<IAvatarService> avatarService,
                             std::shared_ptr<cloud::IUserController> userController,
                             core::Optional<ui::FeedbackService> feedbackService) {
    avatarService_ = std::move(avatarService);
    userController_ = std::move(userController);
    // May be null; a refused purchase then shows no toast.
    feedbackService_ = feedbackService.Ptr();
}

void AvatarUIItem::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void AvatarUIItem::OnEnable() {
    // Init runs this again once the cell has its services: it follows them afresh.
    ReleaseWhileEnabled();
    // The handlers hold this reference instead of a bare pointer, so a call that arrives after the
    // cell is gone does nothing.
    engine::ObjectRef<AvatarUIItem> self(this);
    if (auto* b = button.Get())
        KeepWhileEnabled(b->onClick.Add([self] {
            if (self) self->clickTask_ = self->OnClick();
        }));
    if (avatarService_) {
        KeepWhileEnabled(avatarService_->onAvatarChanged().Add([self](const std::string& id) {
            if (self) self->OnAvatarChanged(id);
        }));
        KeepWhileEnabled(avatarService_->onAvatarSelectedToBuy().Add([self](const std::string& id) {
            if (self) self->OnAvatarSelectedToBuy(id);
        }));
    }
}

void AvatarUIItem::Init(const Avatar& entry) {
    avatar_ = entry;
    if (auto* icon = avatarIcon.Get()) icon->setSprite(CurrencyIconSprites::Paint(entry.icon));
    // The cell may have woken before its services were given.
    if (isActiveAndEnabled()) OnEnable();
    // The rest position is taken before a click can shake the lock; PlayShakeAnimation brings the
    // lock back to it.
    if (auto* lock = lockToAnimate.Get()) hardLockInitialPos = lock->localPosition();
    Setup();
}

// An avatar open by default counts as owned even without a user; any other has to be in the
// profile.
bool AvatarUIItem::IsOwned() const {
    auto user = userController_ ? userController_->User() : nullptr;
    return avatar_.openAsDefault || (user && user->Avatars().count(avatar_.id) > 0);
}

bool AvatarUIItem::IsSelected() const {
    auto user = userController_ ? userController_->User() : nullptr;
    return user && user->CurrentAvatar() == avatar_.id;
}

// The order of the branches is their precedence: an armed cell shows the buy ring until readyToBuy
// is cleared, and only then do ownership, the hard lock and the price decide.
void AvatarUIItem::Setup() {
    auto show = [](const engine::ObjectRef<engine::GameObject>& part, bool on) {
        if (auto* object = part.Get()) object->SetActive(on);
    };
    // There is a single price panel for two states, so it has to move under the part being shown;
    // left under a hidden parent it would vanish with it.
    auto movePanelUnder = [this](const engine::ObjectRef<engine::GameObject>& part) {
        if (auto* panel = gemAmountPanel.Get(); panel && part) panel->SetParent(&part->transform(), true);
    };
    if (readyToBuy) {
        // The price text and the selection ring are not touched here; the for-sale branch sets
        // both.
        show(buyToggle, true);
        show(softLock, false);
        show(hardLock, false);
        movePanelUnder(buyToggle);
    } else if (IsOwned()) {
        show(hardLock, false);
        show(softLock, false);
        show(buyToggle, false);
        show(selectedImage, IsSelected());
    } else if (!avatar_.buyable) {
        show(hardLock, true);
        show(softLock, false);
        show(buyToggle, false);
        show(selectedImage, false);
    } else {
        show(hardLock, false);
        show(softLock, true);
        if (auto* text = priceText.Get()) text->setText(std::to_string(avatar_.price));
        show(buyToggle, false);
        show(selectedImage, false);
        movePanelUnder(softLock);
    }
}

// The first click on an avatar for sale only arms it, and the second one buys it. The closing
// Setup redraws the cell whichever path was taken.
core::Task<void> AvatarUIItem::OnClick() {
    engine::ObjectRef<AvatarUIItem> self(this);
    if (readyToBuy) {
        auto purchase = avatarService_->PurchaseAvatar(avatar_.id);
        const bool bought = co_await purchase;
        // The cell may be destroyed while the purchase is awaited, so none of its members may be
        // used before this check.
        if (!self) co_return;
        if (bought) {
            // Cleared here as well as in OnAvatarChanged, so the cell leaves the buy state even if
            // no event comes back.
            readyToBuy = false;
            avatarService_->SetAvatar(avatar_.id);
        } else if (feedbackService_) {
            // readyToBuy stays set after a refusal, so the cell keeps its buy ring and the next
            // click tries again.
            if (auto* toast = feedbackService_->Create<ui::ToastFeedback>(true)) toast->SetText(NotEnoughGemKey).Appear();
        }
    } else if (IsOwned()) {
        avatarService_->SetAvatar(avatar_.id);
    } else if (avatar_.buyable) {
        readyToBuy = true;
        avatarService_->onAvatarSelectedToBuy().Invoke(avatar_.id);
    } else {
        PlayShakeAnimation();
    }
    Setup();
}

// A selection cancels a pending purchase on each listening cell, not just on the one selected.
void AvatarUIItem::OnAvatarChanged(const std::string& id) {
    if (auto* selected = selectedImage.Get()) selected->SetActive(id == avatar_.id);
    readyToBuy = false;
    Setup();
}

// The armed cell hears its own event and skips it; the other listening cells drop their buy state,
// so arming one disarms the rest.
void AvatarUIItem::OnAvatarSelectedToBuy(const std::string& id) {
    if (id == avatar_.id) return;
    readyToBuy = false;
    Setup();
}

// A click during a shake stops the running tween and puts the lock back first; otherwise the new
// shake would start from a displaced spot and the lock would drift.
void AvatarUIItem::PlayShakeAnimation() {
    auto* lock = lockToAnimate.Get();
    if (!lock) return;
    engine::Tween::Kill(lock);
    lock->setLocalPosition(hardLockInitialPos);
    const engine::Vector3 home = hardLockInitialPos;
    // The callback captures the lock's reference and a copy of the rest position, not the cell, so
    // it does not depend on the cell still being there. The short move takes up any offset the
    // shake leaves.
    engine::DOShakePosition(*lock, 0.2f, 8, 15, 90, false, true).OnComplete([ref = engine::ObjectRef<engine::Transform>(lock), home] {
        if (ref) engine::DOLocalMove(*ref, home, 0.05f);
    });
}

} // namespace economy
