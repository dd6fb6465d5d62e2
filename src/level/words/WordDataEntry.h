#pragma once
// One language's word data in the word service's settings: data at hand, or a file that is read the
// first time its language is selected. A language's file is several times the size of everything else
// a start reads, and a player plays one language, so a start reads one. Copies of an entry share what
// was read. Main thread only.
#include <filesystem>
#include <memory>
#include <string>

#include "level/words/WordData.h"

namespace level {

class WordDataEntry {
public:
    // Data at hand (settings made in code).
    WordDataEntry(std::shared_ptr<const WordData> data);
    // A file read on first use; `language` is its name, the locale code the file serves.
    WordDataEntry(std::string language, std::filesystem::path file);

    // The locale code the entry serves: the data's own once it is there, else the file's name.
    const std::string& language() const;
    bool IsLoaded() const { return slot_->data != nullptr; }
    // The data, read from the file on the first call; null when it cannot be read (logged once).
    std::shared_ptr<const WordData> Get() const;

private:
    struct Slot {
        std::string language;
        std::filesystem::path file;
        std::shared_ptr<const WordData> data;
        bool tried = false;
    };
    std::shared_ptr<Slot> slot_;
};

} // namespace level
