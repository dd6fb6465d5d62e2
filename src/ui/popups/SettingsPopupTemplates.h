#pragma once
// The templates of the settings popup and the language chooser, registered as "Popups/SettingsPopup"
// and "Popups/LanguagePopup".
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.h"

namespace ui {

// The languages the chooser offers: locale code and the language's own name.
const std::vector<std::pair<std::string, std::string>>& ChooserLanguages();

void BuildSettingsPopup(engine::GameObject& root);
void BuildLanguagePopup(engine::GameObject& root);

} // namespace ui
