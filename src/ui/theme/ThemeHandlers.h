#pragma once
// The theme handlers: each restyles one target on its own object (found on first use and kept) from
// its entries, or, for the object handler, shows the entries' objects of the new theme. A handler whose
// target is missing, or that has no entries, does nothing.
#include <string>
#include <vector>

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

class ThemeHandlerCameraColor : public ThemeHandlerBase {
public:
    std::vector<ThemeColorDetail> themeDetails;
    // A name in the colour table (content/theme/colors.json), read when injected.
    std::string colorName;
    void UseColorTable(const ThemeColorTable& table) override {
        FillThemeColors(themeDetails, colorName, table);
    }
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
    void SetInitialValues() override;

private:
    ThemeTarget<engine::Camera> target_;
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

class ThemeHandlerImageColor : public ThemeHandlerBase {
public:
    std::vector<ThemeColorDetail> themeDetails;
    // A name in the colour table (content/theme/colors.json), read when injected.
    std::string colorName;
    void UseColorTable(const ThemeColorTable& table) override {
        FillThemeColors(themeDetails, colorName, table);
    }
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
    void SetInitialValues() override;

private:
    ThemeTarget<engine::Image> target_;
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

class ThemeHandlerSpriteColor : public ThemeHandlerBase {
public:
    std::vector<ThemeColorDetail> themeDetails;
    // A name in the colour table (content/theme/colors.json), read when injected.
    std::string colorName;
    void UseColorTable(const ThemeColorTable& table) override {
        FillThemeColors(themeDetails, colorName, table);
    }
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
    void SetInitialValues() override;

private:
    ThemeTarget<engine::SpriteRenderer> target_;
};

class ThemeHandlerTextColor : public ThemeHandlerBase {
public:
    std::vector<ThemeColorDetail> themeDetails;
    // A name in the colour table (content/theme/colors.json), read when injected.
    std::string colorName;
    void UseColorTable(const ThemeColorTable& table) override {
        FillThemeColors(themeDetails, colorName, table);
    }
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
    void SetInitialValues() override;

private:
    ThemeTarget<engine::Text> target_;
};

// Shows every entry's object of the new theme and hides the others; the colour-blind flag plays no part.
class ThemeHandlerObject : public ThemeHandlerBase {
public:
    std::vector<ThemeObjectDetail> themeDetails;
    void OnThemeChanged(ThemeType themeType, bool isColorBlind) override;
};

} // namespace ui
