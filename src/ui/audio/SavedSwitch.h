#pragma once
// An on/off switch of the player's kept in the save file, read there on every use so that a change
// is seen at once everywhere. Without a save file it lives in memory. On when never stored; a stored
// value of another kind reads as on, with a warning.
#include <memory>
#include <string>

namespace foundation {
class SaveService;
}

namespace ui {

class SavedSwitch {
public:
    explicit SavedSwitch(std::string key) : key_(std::move(key)) {}

    void UseSaveFile(std::shared_ptr<foundation::SaveService> saveService) {
        saveService_ = std::move(saveService);
    }
    const std::string& key() const { return key_; }
    bool Get() const;
    void Set(bool value);

private:
    std::string key_;
    std::shared_ptr<foundation::SaveService> saveService_;
    bool value_ = true;
};

// Names are compared without their surrounding white space.
std::string TrimSoundName(const std::string& name);

} // namespace ui
