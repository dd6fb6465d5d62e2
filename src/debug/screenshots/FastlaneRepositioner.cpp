/*
 * Walks the current world once to collect the components that can reposition themselves, then asks
 * each to do so and logs how many there were. The debug panel's button makes the same static call
 * and drops the returned count.
 */
#include "debug/screenshots/FastlaneRepositioner.h"

#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "ui/tutorial/IRepositionable.h"

namespace debug {

std::size_t FastlaneRepositioner::RepositionForSS() {
    if (!engine::World::HasCurrent()) return 0;
    // Gathered first: an element that moves may start tweens, which make objects of their own.
    std::vector<ui::IRepositionable*> elements;
    for (engine::GameObject* object : engine::World::Current().LiveObjects()) {
        if (!object->activeInHierarchy()) continue;
        // Components are fetched through their base type, and the cast picks out those that also
        // implement IRepositionable, so one object can contribute several elements.
        for (engine::Component* component : object->GetComponents<engine::Component>())
            if (auto* element = dynamic_cast<ui::IRepositionable*>(component); element && component->enabled())
                elements.push_back(element);
    }
    for (auto* element : elements)
        element->Reposition();
    core::Log::Info("FastlaneRepositioner: " + std::to_string(elements.size()) + " elements put back for a screenshot");
    return elements.size();
}

ScreenshotDebugOptions::ScreenshotDebugOptions() {
    options_ = {ButtonOption("Screenshots", "RepositionForSS", [] { FastlaneRepositioner::RepositionForSS(); })};
}

} // namespace debug
