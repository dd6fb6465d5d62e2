#include "ui/tooltip/TooltipService.h"

#include "core/tasks/Task.h"
#include "core/tasks/Waits.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"

namespace ui {
namespace {
constexpr engine::Vector2 BubbleSize{640, 200};
constexpr float BubbleGap = 40;

core::Task<void> CloseLater(TooltipService* service, float seconds, core::CancellationToken token) {
    try {
        co_await core::Tasks::Delay(seconds, token);
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    service->Close();
}
} // namespace

TooltipService::~TooltipService() {
    Dispose();
}

void TooltipService::SetCanvas(engine::Canvas* canvas) {
    canvas_.Set(canvas);
}

void TooltipService::Build() {
    auto& root = engine::StretchToParent(
        engine::MakeUiElement("TooltipObject", canvas_.Get().transform(), {0, 0}, {0, 0}));
    // A clear full-screen catcher: any tap closes the tooltip.
    auto& catcher = root.gameObject().AddComponent<engine::Image>();
    catcher.setColor(engine::Color(0, 0, 0, 0));
    auto& button = root.gameObject().AddComponent<engine::Button>();
    closeTap_ = button.onClick.Add([this] { Close(); });

    auto& bubble = engine::MakeUiElement("Tooltip", root, {0, 0}, BubbleSize);
    auto& bubbleImage = bubble.gameObject().AddComponent<engine::Image>();
    bubbleImage.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 32));
    bubbleImage.setType(engine::Image::Type::Sliced);
    bubbleImage.setColor(engine::Color::FromBytes(0x2C, 0x3E, 0x50));
    bubbleImage.setRaycastTarget(false);
    auto& label = engine::MakeUiElement("Text", bubble, {0, 0}, BubbleSize - engine::Vector2{40, 20})
                      .gameObject()
                      .AddComponent<engine::Text>();
    label.setFontSize(44);
    label.setColor(engine::Color::white());
    label.setAlignment(engine::TextAlignment::Center);
    label.setEnableWordWrapping(true);
    label.setRaycastTarget(false);

    tooltipObject_ = &root.gameObject();
    bubble_ = &bubble;
    label_ = &label;
}

void TooltipService::Show(const TooltipSettings& settings) {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
    cts_ = core::CancellationTokenSource();
    if (!tooltipObject_) Build();
    current_ = settings;
    label_->setText(settings.text);
    // Above the target when it is in the lower half of the screen, else below it.
    const float offset = (BubbleSize.y / 2 + BubbleGap) * (settings.targetPosition.y <= 0 ? 1.0f : -1.0f);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(bubble_.Get()))
        rt->setAnchoredPosition({settings.targetPosition.x, settings.targetPosition.y + offset});
    tooltipObject_->transform().SetAsLastSibling();
    tooltipObject_->SetActive(true);
    if (settings.closeDelay > 0) CloseLater(this, settings.closeDelay, cts_.Token()).Forget();
}

void TooltipService::Close() {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
    if (auto* go = tooltipObject_.Get()) go->SetActive(false);
}

bool TooltipService::IsShowing() const {
    auto* go = tooltipObject_.Get();
    return go && go->activeSelf();
}

void TooltipService::Dispose() {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
    // Its catcher calls back into the service: it must not outlive it.
    if (auto* go = tooltipObject_.Get()) engine::Object::DestroyImmediate(*go);
    tooltipObject_.Reset();
}

} // namespace ui
