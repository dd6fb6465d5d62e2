/*
 * Fades an image over to another sprite by laying a temporary copy on top of it. CrossFadeSprite
 * builds the copy at once but keeps it disabled; the tween's start callback shows it, each step
 * moves the two alphas in opposite directions, and completion hands the new sprite to the original
 * and removes the copy. The callbacks share nothing but references to the two images and the
 * sprite pointer.
 */
#include "foundation/utils/SpriteCrossFade.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace foundation {
using engine::GameObject;
using engine::Image;

namespace {
// The image's drawing settings; the sprite is set by the caller.
void CopyImageSettings(const Image& from, Image& to) {
    to.setColor(from.color());
    to.setRaycastTarget(from.raycastTarget());
    to.setMaterial(from.material());
    to.setType(from.type());
    to.setFillMethod(from.fillMethod());
    to.setFillOrigin(from.fillOrigin());
    to.setFillAmount(from.fillAmount());
    to.setFillClockwise(from.fillClockwise());
    to.setFillCenter(from.fillCenter());
    to.setPreserveAspect(from.preserveAspect());
    to.setPixelsPerUnitMultiplier(from.pixelsPerUnitMultiplier());
    to.setAlphaHitTestMinimumThreshold(from.alphaHitTestMinimumThreshold());
}

// The image's object without its children or other components: all the fade needs to show.
Image& MakePlaceholder(Image& image) {
    const GameObject& source = image.gameObject();
    // Created under the same parent, so it is the last child and draws on top.
    GameObject& copy = GameObject::Create(source.name(), image.transform().parent());
    copy.setLayer(source.layer());
    const engine::RectTransform& from = image.rectTransform();
    auto& rect = copy.AddComponent<engine::RectTransform>();
    rect.SetAnchors(from.anchorMin(), from.anchorMax());
    rect.setPivot(from.pivot());
    rect.setSizeDelta(from.sizeDelta());
    rect.setLocalScale(from.localScale());
    // Local values can be copied as they are because both objects have the same parent.
    rect.setLocalPosition(from.localPosition());
    rect.setLocalRotationZ(from.localRotationZ());
    Image& placeholder = copy.AddComponent<Image>();
    CopyImageSettings(image, placeholder);
    return placeholder;
}
} // namespace

engine::Tween CrossFadeSprite(Image& image, std::shared_ptr<engine::Sprite> targetSprite, float duration) {
    Image& placeholderImage = MakePlaceholder(image);
    // Hidden until the tween starts; otherwise the new sprite would cover the image before the
    // fade begins.
    placeholderImage.setEnabled(false);
    placeholderImage.setSprite(targetSprite);

    // The callbacks run after this function has returned, when either image may be gone, so they
    // hold object references and test each Get() before use.
    engine::ObjectRef<Image> source(image);
    engine::ObjectRef<Image> placeholder(placeholderImage);
    return engine::Tween::Float(0, 1, duration,
                                [source, placeholder](float x) {
                                    if (Image* p = placeholder.Get()) p->setAlpha(x);
                                    // At x = 0.25 the copy has alpha 0.25 and the original 0.75.
                                    if (Image* s = source.Get()) s->setAlpha(1 - x);
                                })
        .OnStart([placeholder] {
            if (Image* p = placeholder.Get()) p->setEnabled(true);
        })
        .OnComplete([source, placeholder, targetSprite = std::move(targetSprite)] {
            if (Image* s = source.Get()) {
                // The last step left the original at alpha 0, so it is made visible with the new
                // sprite before the copy covering it goes away.
                s->setAlpha(1);
                s->setSprite(targetSprite);
            }
            // Tested apart from the original, so the copy is removed even if the original no
            // longer exists.
            if (Image* p = placeholder.Get()) engine::Object::Destroy(p->gameObject());
        });
}

} // namespace foundation
