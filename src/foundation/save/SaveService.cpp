/*
 * Keeps the typed values in memory and moves them to and from disk as one text. Read fills the
 * store from the main file, or failing that from the backup, and remembers the exact text it
 * accepted. Write turns the store into text, compares it with that remembered text, and from the
 * comparison decides whether to write at all and what becomes of the backup. lastGoodText_ and
 * mainIsLastGood_ carry this knowledge between the two, so whatever changes the files has to keep
 * both in step.
 */
#include "foundation/save/SaveService.h"

#include <exception>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "foundation/save/SaveFileFormat.h"

namespace foundation {
namespace {

constexpr std::string_view kCorruptTag = "corrupt";

// Maps the type a caller asks for to the type held in the variant. Texts and lists are held behind
// a pointer there, so they need their own entries; the plain kinds are held as they are.
template <typename T> struct Stored { using type = T; };
template <> struct Stored<std::string> { using type = SaveText; };
template <> struct Stored<std::vector<std::string>> { using type = SaveTextList; };

// Used for the mismatch message only; the last return stands for the string list, the one
// remaining kind Get allows.
template <typename T> std::string_view KindNameOf() {
    if constexpr (std::is_same_v<T, bool>) return "Boolean";
    if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
    if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
    if constexpr (std::is_same_v<T, float>) return "Single";
    if constexpr (std::is_same_v<T, double>) return "Double";
    if constexpr (std::is_same_v<T, std::string>) return "String";
    return "List<String>";
}

} // namespace

// The folder is fixed first because Read builds its paths from it. On a first run this constructor
// also writes a file, through Read.
SaveService::SaveService() : saveLocation_(engine::Paths::persistentDataPath()) {
    Read();
}

std::string SaveService::SaveFullPath() const {
    return (std::filesystem::path(saveLocation_) / fmt::format("{}{}", SaveFileName, SaveExtension)).string();
}

std::string SaveService::BackupFullPath() const {
    return SaveFullPath() + std::string(BackupExtension);
}

// The kind has to match exactly: a key set as Int32 and read as Int64 throws instead of widening.
// Numeric literals therefore need care, since the type of the default value picks T.
template <SaveValueType T> T SaveService::Get(std::string_view key, const T& defaultValue) const {
    if (key.empty()) return defaultValue;
    const SaveValue* value = saveData_.Find(key);
    if (!value) return defaultValue;
    auto* stored = std::get_if<typename Stored<T>::type>(value);
    if (!stored)
        throw SaveTypeMismatchError(fmt::format("The save key {} holds a {} value, not a {}", key,
                                                SaveValueKindName(KindOf(*value)), KindNameOf<T>()));
    // Texts and lists are copied out from behind the pointer, so the caller's copy can change
    // without touching the store.
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>>)
        return **stored;
    else
        return *stored;
}

// Replaces whatever kind the key held before, so a later Get with the old type throws. Each text
// or list is wrapped in a new const object, so two keys set to equal texts do not share one.
template <SaveValueType T> void SaveService::Set(std::string_view key, T value) {
    if (key.empty()) {
        core::Log::Error("Key is null or empty");
        return;
    }
    if constexpr (std::is_same_v<T, std::string>)
        saveData_.Set(key, std::make_shared<const std::string>(std::move(value)));
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        saveData_.Set(key, std::make_shared<const std::vector<std::string>>(std::move(value)));
    else
        saveData_.Set(key, value);
}

// The null check has to come before the std::string is built, which must not be given a null
// pointer. A refused call leaves the old value in place.
void SaveService::Set(std::string_view key, const char* value) {
    if (key.empty()) {
        core::Log::Error("Key is null or empty");
        return;
    }
    if (!value) {
        core::Log::Error("Value is null");
        return;
    }
    Set<std::string>(key, std::string(value));
}

bool SaveService::Has(std::string_view key) const {
    return !key.empty() && saveData_.Find(key) != nullptr;
}

void SaveService::Delete(std::string_view key) {
    if (key.empty()) return;
    saveData_.Remove(key);
}

bool SaveService::HasSave() const {
    return engine::Files::Exists(SaveFullPath());
}

// Exceptions, such as the SaveFormatError of a malformed file, are logged and become an absent
// result, so Read can go on to the backup. Entries skipped with a warning do not make the file
// unreadable.
std::optional<SaveData> SaveService::ReadFile(const std::string& path, std::string& text) {
    try {
        auto content = engine::Files::ReadText(path);
        if (!content) {
            core::Log::Error(fmt::format("Reading error: could not read {}", path));
            return std::nullopt;
        }
        auto result = SaveFileFormat::Read(*content);
        for (const auto& warning : result.warnings)
            core::Log::Warning(fmt::format("Save data {}: {}", path, warning));
        // Handed over only after parsing has succeeded. It is the raw file text, so a file that
        // would be written differently today does not count as unchanged in Write.
        text = std::move(*content);
        return std::move(result.data);
    } catch (const std::exception& e) {
        core::Log::Error(fmt::format("Reading error: {}", e.what()));
        return std::nullopt;
    }
}

void SaveService::MoveAside(const std::string& path) {
    if (auto moved = engine::Files::MoveAside(path, kCorruptTag))
        core::Log::Error(fmt::format("Unreadable save data kept as {}", moved->string()));
    else
        core::Log::Error(fmt::format("Unreadable save data could not be moved aside: {}", path));
}

// Starts from an empty store, so unsaved changes are dropped. The main file is tried first, then
// the backup, and a new file is written only when neither existed.
void SaveService::Read() {
    saveData_ = SaveData();
    lastGoodText_.reset();
    mainIsLastGood_ = false;
    const std::string main = SaveFullPath();
    const std::string backup = BackupFullPath();

    const bool hadMain = engine::Files::Exists(main);
    if (hadMain) {
        core::Log::Info("Reading save data from disk...");
        std::string text;
        if (auto data = ReadFile(main, text)) {
            saveData_ = std::move(*data);
            lastGoodText_ = std::move(text);
            mainIsLastGood_ = true;
            return;
        }
        // Never written over: the next write would otherwise replace the player's data with nothing.
        MoveAside(main);
    }

    if (engine::Files::Exists(backup)) {
        std::string text;
        if (auto data = ReadFile(backup, text)) {
            saveData_ = std::move(*data);
            // mainIsLastGood_ stays false here: the accepted text is in the backup, not in the
            // main file. The next Write therefore neither skips nor replaces the backup, and only
            // puts the main file back.
            lastGoodText_ = std::move(text);
            core::Log::Warning(fmt::format("Save data restored from the backup copy {}", backup));
            return;
        }
        // The store stays empty and nothing is written now, even if the main file was simply
        // absent.
        MoveAside(backup);
        return;
    }

    if (hadMain) return; // unreadable and no backup: start with defaults, the next pause writes anew

    core::Log::Info("App is running for the first time...");
    Write();
}

// Failures inside the try are logged and returned as false, with the remembered state unchanged,
// so a later call tries again.
bool SaveService::Write() {
    const std::string main = SaveFullPath();
    try {
        const std::string text = SaveFileFormat::Write(saveData_);
        if (!engine::Files::IsFolder(saveLocation_) && !engine::Files::CreateFolders(saveLocation_)) {
            core::Log::Error(fmt::format("Writing error: the folder {} could not be made", saveLocation_));
            return false;
        }
        // The file already holds exactly this (a pause or quit with nothing changed): no write at all.
        if (mainIsLastGood_ && lastGoodText_ && *lastGoodText_ == text && engine::Files::IsFile(main)) {
            // The main file is also checked to be there still, so one removed while the app runs
            // is written again even if no value changed.
            core::Log::Info("Writing save data to disk...");
            return true;
        }
        // The backup is the last good copy before this one: the file being replaced becomes the backup
        // by a rename instead of being written again. The first run's file holds nothing, and a restore
        // from it would lose the used words and the target seed: while there is no earlier copy worth
        // keeping, the backup is a second name of the new file.
        static const std::string emptySave = SaveFileFormat::Write(SaveData());
        // Say the first run wrote an empty file. The first write with data finds only emptySave to
        // replace, so with no backup present the new text is kept under both names. The write
        // after that finds real data in the main file and turns it into the backup.
        const bool replacedIsWorthKeeping = mainIsLastGood_ && lastGoodText_ && *lastGoodText_ != emptySave;
        const std::string backup = BackupFullPath();
        bool replaced = false;
        if (replacedIsWorthKeeping)
            replaced = engine::Files::WriteAtomicKeeping(main, backup, engine::KeepAs::Replaced, text);
        else if (text != emptySave && !engine::Files::Exists(backup))
            replaced = engine::Files::WriteAtomicKeeping(main, backup, engine::KeepAs::Written, text);
        else
            replaced = engine::Files::WriteAtomic(main, text);
        if (!replaced) {
            core::Log::Error(fmt::format("Writing error: {} could not be replaced", main));
            return false;
        }
        // Updated only after the replacement has succeeded, since the next call trusts these two
        // to describe the main file.
        lastGoodText_ = text;
        mainIsLastGood_ = true;
    } catch (const std::exception& e) {
        core::Log::Error(fmt::format("Writing error: {}", e.what()));
        return false;
    }
    core::Log::Info("Writing save data to disk...");
    return true;
}

// Both remembered values are dropped together with the store, so the next Write cannot take the
// deleted text for the current file. That Write makes a file again, even for an empty store.
void SaveService::DeleteSave(bool loggingEnabled) {
    saveData_.Clear();
    lastGoodText_.reset();
    mainIsLastGood_ = false;
    const std::string main = SaveFullPath();

    // The player's data goes with every copy of it: the backup and anything moved aside.
    const std::string mainName = std::filesystem::path(main).filename().string();
    const std::string backupName = std::filesystem::path(BackupFullPath()).filename().string();
    if (engine::Files::IsFolder(saveLocation_)) {
        if (auto entries = engine::Files::List(saveLocation_)) {
            for (const auto& entry : *entries) {
                if (entry.isFolder) continue;
                // rfind with position 0 matches only at the start of the name, so this finds names
                // beginning "Save.dat.corrupt-" or "Save.dat.bak.corrupt-". The main file matches
                // none of these and is handled below, where its result is logged.
                const bool copy = entry.name == backupName ||
                                  entry.name.rfind(fmt::format("{}.{}-", mainName, kCorruptTag), 0) == 0 ||
                                  entry.name.rfind(fmt::format("{}.{}-", backupName, kCorruptTag), 0) == 0;
                if (copy) engine::Files::Delete(std::filesystem::path(saveLocation_) / entry.name);
            }
        }
    }

    if (!engine::Files::Exists(main)) {
        core::Log::Info("There is no save data to delete!");
        return;
    }
    if (!engine::Files::Delete(main))
        core::Log::Error(fmt::format("Deleting error: {} - the file could not be deleted", main));
    // Success is judged by the file being gone. The flag silences only this message; a failed
    // deletion is logged regardless.
    if (!engine::Files::Exists(main) && loggingEnabled)
        core::Log::Info(fmt::format("Save deleted successfully: {}", main));
}

// The template bodies are visible only here, so each type allowed by SaveValueType needs a line
// below and its extern twin in the header; without them callers would not link.
template bool SaveService::Get<bool>(std::string_view, const bool&) const;
template std::int32_t SaveService::Get<std::int32_t>(std::string_view, const std::int32_t&) const;
template std::int64_t SaveService::Get<std::int64_t>(std::string_view, const std::int64_t&) const;
template float SaveService::Get<float>(std::string_view, const float&) const;
template double SaveService::Get<double>(std::string_view, const double&) const;
template std::string SaveService::Get<std::string>(std::string_view, const std::string&) const;
template std::vector<std::string>
SaveService::Get<std::vector<std::string>>(std::string_view, const std::vector<std::string>&) const;

template void SaveService::Set<bool>(std::string_view, bool);
template void SaveService::Set<std::int32_t>(std::string_view, std::int32_t);
template void SaveService::Set<std::int64_t>(std::string_view, std::int64_t);
template void SaveService::Set<float>(std::string_view, float);
template void SaveService::Set<double>(std::string_view, double);
template void SaveService::Set<std::string>(std::string_view, std::string);
template void SaveService::Set<std::vector<std::string>>(std::string_view, std::vector<std::string>);

} // namespace foundation
