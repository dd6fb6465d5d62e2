/*
 * Localizes the toast's text, plays its timed show and builds its template. PreAppear copies the
 * wait time into a sequence, so SetWaitDuration has to come after the spawn, which resets it, and
 * before the toast appears. The sequence's last step calls Disappear, and the base class then
 * returns the toast to its pool.
 */
#include "ui/feedback/ToastFeedback.h"

#include "core/di/DiContainer.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/localization/LocalizationService.h"

namespace ui {

void ToastFeedback::Construct(core::Optional<foundation::LocalizationService> localizationService) {
    _localizationService = localizationService.Ptr();
}

void ToastFeedback::InjectFeedback(core::DiContainer& container) {
    container.Inject(*this);
}

// A reused toast keeps its former text until this is called, since SetDefaults does not clear the
// label.
ToastFeedback& ToastFeedback::SetText(const std::string& key) {
    // Without the localization service the key itself is better than an empty strip.
    const std::string text =
        _localizationService ? _localizationService->GetLocalizedString(key, StringTable) : key;
    if (auto* label = notificationText.Get()) label->setText(text);
    return *this;
}

ToastFeedback& ToastFeedback::SetWaitDuration(float seconds) {
    _waitDuration = seconds;
    return *this;
}

void ToastFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    // The previous show faded the group to 0; without this a reused toast would stay invisible.
    if (auto* group = CanvasGroup()) group->setAlpha(1);
    _waitDuration = DefaultWaitDuration;
}

void ToastFeedback::PreAppear() {
    BaseFeedback::PreAppear();
    auto* rt = content.Get();
    if (!rt) return;
    rt->setLocalScale({0, 0, 0});
    engine::ObjectRef<ToastFeedback> self(this);
    auto sequence = engine::Sequence::Create().SetId(engine::TweenId(rt));
    sequence.Append(engine::DOScale(*rt, 1, PopDuration).SetEase(engine::Ease::OutExpo));
    // Joined to the pop, so both start together and the longer rise sets the length: 2.0 s rise,
    // 0.3 s default wait and 0.2 s fade make 2.5 s.
    sequence.Join(engine::DOLocalMoveY(*rt, RiseHeight, RiseDuration).SetEase(engine::Ease::OutSine));
    sequence.AppendInterval(_waitDuration);
    if (auto* group = CanvasGroup())
        sequence.Append(engine::DOFade(*group, 0, FadeDuration));
    else
        sequence.AppendInterval(FadeDuration);
    // The weak reference turns null if the toast is destroyed during the show, and the callback
    // then does nothing.
    sequence.AppendCallback([self] {
        if (auto* toast = self.Get()) toast->Disappear();
    });
}

FeedbackTemplate ToastFeedbackTemplate() {
    auto builder = [](engine::GameObject& root) {
        auto& rt = root.AddComponent<engine::RectTransform>();
        rt.setSizeDelta({900, 140});
        // The toast lies over other UI, so it must not swallow touches meant for what is below.
        root.AddComponent<engine::CanvasGroup>().setBlocksRaycasts(false);
        auto& toast = root.AddComponent<ToastFeedback>();

        auto& content = engine::MakeUiElement("Content", rt, {0, 0}, {900, 140});
        auto& strip = content.gameObject().AddComponent<engine::Image>();
        strip.setSprite(engine::ShapeSprites::RoundedRect(900, 140, 48));
        strip.setColor(engine::Color::FromBytes(0x2C, 0x3E, 0x50, 0xE6));
        strip.setRaycastTarget(false);
        // The label is 40 narrower and 20 lower than the strip, which leaves margins of 20 at the
        // sides and 10 above and below.
        auto& label = engine::MakeLabel("NotificationText", content, "", {0, 0}, {860, 120}, 48,
                                        engine::Color::white());
        // PreAppear plays nothing without content, and SetText has no visible effect without the
        // label, so both must be wired here.
        toast.content = &content;
        toast.notificationText = &label;
    };
    return FeedbackTemplate::Of<ToastFeedback>("ToastFeedback", builder);
}

} // namespace ui
