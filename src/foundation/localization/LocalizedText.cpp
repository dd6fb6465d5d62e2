/*
 * Stores what the label should say and writes it along one path: RefreshString asks
 * GetLocalizedString for the text and hands it to the label. While the component is disabled the
 * setters only store, and OnEnable catches up with whatever changed. Settings arrive through
 * Construct, directly or from InjectFrom, and bring the locale subscription that triggers later
 * refreshes.
 */
#include "foundation/localization/LocalizedText.h"

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"

namespace foundation {

void LocalizedText::Construct(core::Optional<LocalizationSettings> settings) {
    if (!settings) return;
    const bool live = isActiveAndEnabled();
    if (live) ReleaseWhileEnabled(); // the old source's subscription goes; OnEnable follows the new one
    settings_ = settings.Ptr();
    if (live) OnEnable();
}

void LocalizedText::InjectFrom(core::DiContainer& container) {
    // Taken once, from the first container that offers them (a popup's scene container comes before
    // the project's, which has no localization); a container without them leaves the key shown.
    if (settings_) return;
    if (auto settings = container.TryResolve<LocalizationSettings>())
        Construct(core::Optional<LocalizationSettings>(std::move(settings)));
}

void LocalizedText::SetEntry(std::string tableId, std::string entryId) {
    tableId_ = std::move(tableId);
    entryId_ = std::move(entryId);
    if (isActiveAndEnabled()) RefreshString();
}

void LocalizedText::SetVariable(const std::string& name, FormatValue value) {
    auto it = variables_.find(name);
    // Equality covers the stored type too, so int 1 and double 1.0 count as different and rewrite
    // the label.
    if (it != variables_.end() && it->second == value) return;
    variables_.insert_or_assign(name, std::move(value));
    if (isActiveAndEnabled()) RefreshString();
}

void LocalizedText::SetArguments(FormatArguments args) {
    arguments_ = std::move(args);
    if (isActiveAndEnabled()) RefreshString();
}

std::string LocalizedText::GetLocalizedString() const {
    if (entryId_.empty()) return {};
    if (!settings_) return entryId_;
    // One non-empty set is enough to pass both pointers, the empty one included.
    const bool plain = arguments_.empty() && variables_.empty();
    return settings_->GetLocalizedString(tableId_, entryId_, plain ? nullptr : &arguments_,
                                         plain ? nullptr : &variables_);
}

engine::Text* LocalizedText::Label() {
    // A failed search is not remembered, so a label added later is still found.
    if (!label_) label_ = GetComponent<engine::Text>();
    return label_;
}

void LocalizedText::RefreshString() {
    // Without an entry the label keeps its present text; writing the empty result of
    // GetLocalizedString would wipe it.
    if (entryId_.empty()) return;
    if (auto* label = Label()) label->setText(GetLocalizedString());
}

void LocalizedText::OnEnable() {
    if (settings_)
        KeepWhileEnabled(
            settings_->SelectedLocaleChanged.Add([this](const std::string&) { RefreshString(); }));
    RefreshString();
}

} // namespace foundation
