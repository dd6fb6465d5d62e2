#pragma once
// Keeps a text label in the selected language: it shows entry `entryId` of table `tableId` (default
// "UI"), formatted with its variables and arguments, and shows it again whenever the selected locale
// or a variable changes while it is enabled. The label is the engine::Text on the same object, found
// on first use.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "foundation/localization/LocalizationSettings.h"
#include "foundation/localization/SmartFormat.h"

namespace engine {
class Text;
}

namespace foundation {

class LocalizedText : public engine::Component, public core::IInjectable {
public:
    // A container without the settings leaves those it has (a tree may be injected twice: first
    // from its scene's container, then from the project's).
    void Construct(core::Optional<LocalizationSettings> settings);
    void InjectFrom(core::DiContainer& container) override;

    const std::string& tableId() const { return tableId_; }
    const std::string& entryId() const { return entryId_; }
    void SetEntry(std::string tableId, std::string entryId);
    void SetEntry(std::string entryId) { SetEntry(tableId_, std::move(entryId)); }

    // Named values the table texts may use ("{colorBlind:...|...}").
    void SetVariable(const std::string& name, FormatValue value);
    const FormatVariables& variables() const { return variables_; }
    // Positional values ("{0}").
    void SetArguments(FormatArguments args);

    // The text for the selected locale, as it would be shown now.
    std::string GetLocalizedString() const;
    // Writes the text into the label (done on enable and on every change while enabled).
    void RefreshString();

protected:
    void OnEnable() override;

private:
    engine::Text* Label();

    std::shared_ptr<LocalizationSettings> settings_;
    std::string tableId_ = "UI";
    std::string entryId_;
    FormatVariables variables_;
    FormatArguments arguments_;
    engine::Text* label_ = nullptr;
};

} // namespace foundation
