/*
 * Holds weak references to the registered toggles and enforces the one-on rule by calling back
 * into them. Toggles register and report themselves; the group then turns the others off through
 * their own setters, which consult the group again. Loops that change toggles run over a copy from
 * toggles(), so callbacks may alter the list.
 */
#include "engine/ui/widgets/ToggleGroup.h"

#include <algorithm>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine {

void ToggleGroup::Prune() const {
    // Drops references whose toggle is gone; toggles_ is mutable so that const queries can do this
    // too.
    std::erase_if(toggles_, [](const ObjectRef<Toggle>& t) { return !t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    Prune();
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        out.push_back(t.Get());
    return out;
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    const auto members = toggles();
    if (std::find(members.begin(), members.end(), &toggle) == members.end()) {
        core::Log::ErrorF("Toggle '{}' is not part of ToggleGroup '{}'", toggle.name(), name());
        return;
    }
    // The reporting toggle must already be on: each of the others asks AnyTogglesOn before it
    // agrees to go off.
    for (Toggle* t : members) {
        if (t == &toggle) continue;
        if (sendCallback)
            t->setIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    Prune();
    for (const auto& t : toggles_)
        if (t.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const ObjectRef<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Lifted for the loop, otherwise the last toggle on would refuse to go off. Afterwards the
    // group may have none on until EnsureValidState runs.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) {
        if (sendCallback)
            t->setIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    const auto members = toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !members.empty()) {
        members.front()->setIsOn(true);
        // Covers a group that is not active, where the toggle's own setter does not notify it.
        NotifyToggleOn(*members.front());
    }
    const auto on = ActiveToggles();
    if (on.size() > 1) {
        // First means earliest in the list: with A off and B and C on, B stays on.
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->setIsOn(false);
    }
}

} // namespace engine
