/*
 * Reads and writes one boolean under a key, and trims sound names for comparison. With a save file
 * the stored value decides; value_ serves only without one.
 */
#include "ui/audio/SavedSwitch.h"

#include <exception>

#include "core/log/Log.h"
#include "foundation/save/SaveService.h"

namespace ui {

bool SavedSwitch::Get() const {
    if (!saveService_) return value_;
    try {
        return saveService_->Get<bool>(key_, true);
    } catch (const std::exception& e) {
        // Nothing is cached, so an unreadable value warns on each call.
        core::Log::WarningF("{} is unreadable ({}); it counts as on", key_, e.what());
        return true;
    }
}

void SavedSwitch::Set(bool value) {
    value_ = value;
    if (saveService_) saveService_->Set<bool>(key_, value);
}

std::string TrimSoundName(const std::string& name) {
    constexpr const char* kSpace = " \t\r\n\f\v";
    const auto first = name.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(kSpace);
    // For " Main \n" first is 1 and last is 4, giving the 4 characters "Main". A blank name has
    // returned empty above.
    return name.substr(first, last - first + 1);
}

} // namespace ui
