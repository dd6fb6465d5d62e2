/*
 * Holds the steps that the level-end cards share. The first Update calls BeginShow, which fills in
 * the level text, adjusts the layout for narrow screens and hands over to PlayAnimation. The
 * Append functions are building blocks for that timeline: each extends the sequence it is given
 * and returns it. The closing steps call back into the owning popup to start its buttons or load
 * the next level, and they request the interstitial, so SetEndGamePopup has to run before the
 * timeline gets there.
 */
#include "screens/levelend/EndGameSubPopup.h"

#include <fmt/format.h>

#include "ads/IAdProvider.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/localization/LocalizationService.h"
#include "level/LevelService.h"
#include "privacy/rating/IRatingProvider.h"
#include "screens/levelend/ConfettiBurst.h"
#include "screens/levelend/EndGamePopup.h"
#include "ui/audio/SoundService.h"

namespace screens {

void EndGameSubPopup::Construct(core::Optional<level::LevelService> levelService,
                                core::Optional<foundation::LocalizationService> localizationService,
                                core::Optional<framework::rating::IRatingProvider> ratingProvider,
                                core::Optional<framework::ads::IAdProvider> adProvider,
                                core::Optional<foundation::StandardSetupConfigs> configs) {
    levelService_ = levelService.Ptr();
    localizationService_ = localizationService.Ptr();
    ratingProvider_ = ratingProvider.Ptr();
    adProvider_ = adProvider.Ptr();
    configs_ = configs.Ptr();
}

void EndGameSubPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void EndGameSubPopup::SetEndGamePopup(EndGamePopup* popup) {
    endGamePopup = popup;
    // The popup's level service replaces the injected one, so both work on the same level; a popup
    // without one leaves the injected service alone.
    if (popup && popup->GetLevelService()) levelService_ = popup->GetLevelService();
}

EndGamePopup* EndGameSubPopup::GetEndGamePopup() const {
    return endGamePopup.Get();
}

// The show starts on the first frame rather than on creation, after the popup has linked itself.
// The flag is set before the call and survives OnDisable, so enabling the card again does not
// replay it.
void EndGameSubPopup::Update() {
    BasePopup::Update();
    if (begun_) return;
    begun_ = true;
    BeginShow();
}

void EndGameSubPopup::OnDisable() {
    // Stops the tweens registered under this card, so none goes on animating a disabled object.
    engine::Tween::Kill(this);
    BasePopup::OnDisable();
}

void EndGameSubPopup::OnDestroy() {
    levelService_.reset();
    localizationService_.reset();
    configs_.reset();
    ratingProvider_.reset();
    adProvider_.reset();
    BasePopup::OnDestroy();
}

void EndGameSubPopup::BeginShow() {
    if (auto* text = levelText.Get()) {
        const auto level = localizationService_ ? localizationService_->GetLocalizedString("level", "UI") : "Level";
        // Without a localization service the word is "Level", and without a level service the
        // number is 0.
        text->setText(fmt::format("{} {}", level, levelService_ ? levelService_->CurrentLevelNumber() : 0));
    }
    if (auto* camera = engine::Camera::main(); camera && camera->aspect() < kNarrowScreenAspect)
        if (auto* rect = parentRect.Get())
            rect->setAnchoredPosition(rect->anchoredPosition() - engine::Vector2(0, kNarrowScreenDrop));
    PlayAnimation();
}

// On an empty sequence with a background group, the fade takes 0 to 0.25 seconds, the gap ends at
// 0.30 and the card tweens run together until 0.80, followed by the optional pause.
engine::Sequence EndGameSubPopup::AppendCardsIn(engine::Sequence sequence, bool cardsFromZero, float pauseAfterCards) {
    if (auto* group = backgroundGroup.Get()) {
        group->setAlpha(0);
        sequence.Append(engine::DOFade(*group, 1.0f, 0.25f).SetEase(engine::Ease::Linear));
    }
    sequence.AppendInterval(0.05f);
    bool appended = false;
    // The first tween present is appended so that it starts after the gap; later ones join it. Any
    // of the visuals may therefore be missing without shifting the rest.
    auto add = [&](const engine::Tween& tween) {
        if (appended) {
            sequence.Join(tween);
        } else {
            sequence.Append(tween);
            appended = true;
        }
    };
    if (auto* visual = gameplayVisual.Get()) add(engine::DOScale(visual->transform(), 1.0f, 0.5f));
    // The target is computed while the sequence is built, from the scale at that moment: 1.0
    // shrinks to 0.986.
    if (auto* visual = renderTextureVisual.Get())
        add(engine::DOScale(visual->transform(), visual->transform().localScale().x - 0.014f, 0.5f));
    if (auto* group = cardGroup.Get()) {
        if (cardsFromZero) group->setAlpha(0);
        add(engine::DOFade(*group, 1.0f, 0.5f));
    }
    if (pauseAfterCards > 0) sequence.AppendInterval(pauseAfterCards);
    return sequence;
}

// Tilts up to two cards, then brings in the optional leading tween, the texts and the title. With
// joinTilt false, the first of these starts when the tilt ends at 0.25 seconds and the others join
// it; with joinTilt true they all start with the tilt.
engine::Sequence EndGameSubPopup::AppendCardsTiltAndTexts(engine::Sequence sequence, engine::Ease titleEase,
                                                          bool joinTilt, const engine::Tween* leading) {
    auto* texts = textsGroup.Get();
    auto* title = titleText.Get();
    bool first = true;
    auto add = [&](const engine::Tween& tween, bool join) {
        // The very first tween is appended even when a join is asked for, otherwise it would
        // attach to whatever the caller put in the sequence before.
        if (join && !first) {
            sequence.Join(tween);
        } else {
            sequence.Append(tween);
        }
        first = false;
    };
    const float angles[] = {7, -8};
    for (std::size_t i = 0; i < cards.size() && i < 2; ++i)
        if (auto* card = cards[i].Get())
            add(engine::DOLocalRotate(card->transform(), {0, 0, angles[i]}, 0.25f), true);
    bool joinTexts = joinTilt;
    if (leading) {
        add(*leading, joinTexts);
        joinTexts = true;
    }
    if (texts) {
        texts->setAlpha(0);
        add(engine::DOFade(*texts, 1.0f, 0.25f), joinTexts);
        joinTexts = true;
    }
    if (title) {
        // Applied while building, not when the tween starts, so the title already has its large
        // scale before its turn comes.
        title->transform().setLocalScale({1.65f, 1.65f, 1.65f});
        add(engine::DOScale(title->transform(), 1.0f, 0.25f).SetEase(titleEase), joinTexts);
    }
    return sequence;
}

// Counted from the end of the given sequence, the buttons start at 0, the confetti at 0.7 and the
// interstitial at 1.7 seconds. The callbacks hold an ObjectRef and test it, because the card may
// be destroyed before they fire.
engine::Sequence EndGameSubPopup::AppendClosingSteps(engine::Sequence sequence, bool withButtons) {
    engine::ObjectRef<EndGameSubPopup> self(this);
    if (withButtons)
        sequence.AppendCallback([self] {
            if (self && self->GetEndGamePopup()) self->GetEndGamePopup()->StartShowButtons();
        });
    sequence.AppendInterval(0.7f);
    sequence.AppendCallback([self] {
        if (!self) return;
        if (auto sounds = self->soundService()) sounds->Play("Confetti");
        for (auto& burst : self->confetti)
            if (auto* b = burst.Get()) b->Play();
    });
    sequence.AppendInterval(1.0f);
    sequence.AppendCallback([self] {
        if (self) self->ShowInterstitial(true);
    });
    return sequence;
}

engine::Sequence EndGameSubPopup::AppendFailEnding(engine::Sequence sequence) {
    const bool fast = configs_ && configs_->Data()->EndGameFastAnimation();
    const bool autoLoad = configs_ && configs_->Data()->IsAutoLoadNextLevel();
    engine::ObjectRef<EndGameSubPopup> self(this);
    // Auto load replaces the button step entirely: after 0.15 seconds the interstitial request and
    // the navigation start in one callback.
    if (autoLoad) {
        sequence.AppendInterval(0.15f);
        sequence.AppendCallback([self] {
            if (!self) return;
            self->ShowInterstitial(true);
            self->AutoLoadNext();
        });
        return sequence;
    }
    auto showButtons = [self] {
        if (self && self->GetEndGamePopup()) self->GetEndGamePopup()->StartShowButtons();
    };
    if (fast)
        sequence.InsertCallback(1.5f, showButtons);
    else
        sequence.AppendCallback(showButtons);
    sequence.AppendInterval(1.0f);
    sequence.AppendCallback([self] {
        if (self) self->ShowInterstitial(true);
    });
    return sequence;
}

void EndGameSubPopup::AutoLoadNext() {
    // Goes through the virtual button handler, so the click guard and any override apply as they
    // do for a real tap.
    if (auto* popup = GetEndGamePopup()) popup->OnInstantPlayButtonClicked();
}

void EndGameSubPopup::ShowInterstitial(bool isSuccessFull) {
    interstitialTask_ = ShowInterstitialAsync(isSuccessFull);
}

// The rating request comes first, and when it is made no ad follows. A missing config counts as
// permission for the ad. The services are copied to locals because OnDestroy may reset the members
// during the wait.
core::Task<void> EndGameSubPopup::ShowInterstitialAsync(bool isSuccessFull) {
    auto levels = levelService_;
    bool ratingRequested = false;
    if (isSuccessFull && ratingProvider_ && levels) ratingRequested = ratingProvider_->OnReadyToShowRating(levels->CurrentLevelNumber());
    const bool allowed = !configs_ || configs_->Data()->HasAdOnLevelComplete();
    if (ratingRequested || !allowed || !adProvider_) co_return;
    auto ads = adProvider_;
    const bool shown = co_await ads->ShowInterstitial(LevelCompletePlacement, core::Json());
    // Recorded only after an ad was really shown; the popup reads it to decide whether its
    // navigation may still show ads.
    if (shown && levels && levels->CurrentLevel) levels->CurrentLevel->SetDidShowAds(true);
}

} // namespace screens
