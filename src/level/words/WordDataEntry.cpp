/*
 * Loads a language's data at most once per slot; copies of an entry point to the same slot, so
 * they share the result, including a failure.
 */
#include "level/words/WordDataEntry.h"

#include "core/log/Log.h"

namespace level {

WordDataEntry::WordDataEntry(std::shared_ptr<const WordData> data) : slot_(std::make_shared<Slot>()) {
    // Keeps Get from trying to read a file, even when the data given is null.
    slot_->tried = true;
    if (data) slot_->language = data->language;
    slot_->data = std::move(data);
}

WordDataEntry::WordDataEntry(std::string language, std::filesystem::path file)
    : slot_(std::make_shared<Slot>()) {
    slot_->language = std::move(language);
    slot_->file = std::move(file);
}

const std::string& WordDataEntry::language() const {
    return slot_->language;
}

std::shared_ptr<const WordData> WordDataEntry::Get() const {
    Slot& slot = *slot_;
    if (slot.tried) return slot.data;
    // Set before the read, so a failed file is not read again.
    slot.tried = true;
    auto data = LoadWordData(slot.file);
    if (!data) return nullptr; // the reason is logged
    if (data->language != slot.language)
        core::Log::WarningF("Word data {} serves the language \"{}\"", slot.file.string(), data->language);
    core::Log::InfoF("Word data \"{}\" loaded: {} dictionary words", data->language, data->dictionary.size());
    // From here language() returns the code in the file, which may differ from the listed name.
    slot.language = data->language;
    slot.data = std::make_shared<const WordData>(std::move(*data));
    return slot.data;
}

} // namespace level
