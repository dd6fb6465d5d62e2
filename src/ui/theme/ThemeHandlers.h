#pragma once
// The theme handlers: each restyles one target on its own object (found on first use and kept) from
// its entries, or, for the object handler, shows the entries' objects of the new theme. A handler whose
// target is missing, or that has no entries, does nothing.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ObjectRef.h"
#include "ui/theme/ThemeDetails.h"
#include "ui/theme/ThemeHandlerBase.h"

namespace engine {
class Camera;
class Image;
class SpriteRenderer;
class Text;
} // namespace engine

namespace ui {

// The colours of the authoring aid's entries.
inline constexpr const char* ThemeLightTextColor = "#4C4C4C";
inline constexpr const char* ThemeDarkColor = "#EBE3D9";

// The entries of the table's `colorName` for a handler that has none of its own (editor-made entries
// win); an unknown name is logged.
void FillThemeColors(std::vector<ThemeColorDetail>& themeDetails, const std::string& colorName,
                     const ThemeColorTable& table);

// Finds T on the component's object on first use and again after the found one was destroyed.
template <typename T> class ThemeTarget {
public:
    T* Get(const engine::Component& owner) {
        if (!target_) target_ = owner.GetComponent<T>();
        return target_.Get();
    }

private:
    engine::ObjectRef<T> target_;
};

// The initial entries: the given light colour and the authoring aid's dark one.
std::vector<ThemeColorDetail> LightAndDarkColors(engine::Color light);

// A handler that colours one target from its colour entries; the kinds differ only in how a colour is
// read from and written to their target.
template <typename T> class ThemeColorHandler : public ThemeHandlerBase {
public:
    std::vector<ThemeColorDetail> themeDetails;
    // A name in the colour table (content/theme/colors.json), read when injected.
    std::string colorName;
    void UseColorTable(const ThemeColorTable& table) override {
        FillThemeColors(themeDetails, colorName, table);
    }
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override {
        const auto* detail = ChooseThemeDetail(themeDetails, themeType, isColorBlind);
        auto* target = target_.Get(*this);
        if (detail && target) Apply(*target, detail->color);
    }
    void SetInitialValues() override { themeDetails = LightAndDarkColors(InitialLight(target_.Get(*this))); }

protected:
    virtual void Apply(T& target, engine::Color color) = 0;
    // The light colour the entries start from; white without a target unless a kind says otherwise.
    virtual engine::Color InitialLight(const T* target) const = 0;
    ThemeTarget<T> target_;
};

class ThemeHandlerCameraColor : public ThemeColorHandler<engine::Camera> {
protected:
    void Apply(engine::Camera& camera, engine::Color color) override;
    engine::Color InitialLight(const engine::Camera* camera) const override;
};

class ThemeHandlerImage : public ThemeHandlerBase {
public:
    std::vector<ThemeSpriteDetail> themeDetails;
    bool setNativeSize = false;
    // An entry without a sprite leaves the image as it is.
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
    void SetInitialValues() override;

private:
    ThemeTarget<engine::Image> target_;
};

class ThemeHandlerImageColor : public ThemeColorHandler<engine::Image> {
public:
    // Only the colour changes, not the alpha: for images another component fades in and out.
    bool keepAlpha = false;

protected:
    void Apply(engine::Image& image, engine::Color color) override;
    engine::Color InitialLight(const engine::Image* image) const override;
};

class ThemeHandlerSprite : public ThemeHandlerBase {
public:
    std::vector<ThemeSpriteDetail> themeDetails;
    // An entry without a sprite clears the renderer's.
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
    void SetInitialValues() override;

private:
    ThemeTarget<engine::SpriteRenderer> target_;
};

class ThemeHandlerSpriteColor : public ThemeColorHandler<engine::SpriteRenderer> {
protected:
    void Apply(engine::SpriteRenderer& renderer, engine::Color color) override;
    engine::Color InitialLight(const engine::SpriteRenderer* renderer) const override;
};

// Its initial light entry is the authoring aid's text colour, whatever the text shows.
class ThemeHandlerTextColor : public ThemeColorHandler<engine::Text> {
protected:
    void Apply(engine::Text& text, engine::Color color) override;
    engine::Color InitialLight(const engine::Text* text) const override;
};

// Shows every entry's object of the new theme and hides the others; the colour-blind flag plays no part.
class ThemeHandlerObject : public ThemeHandlerBase {
public:
    std::vector<ThemeObjectDetail> themeDetails;
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
};

} // namespace ui
