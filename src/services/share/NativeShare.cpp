/*
 * Collects text, link, subject and files through chained setters, and Share then writes and copies
 * them all in one go. The setters touch no file: attached files are read only inside Share, so
 * they must still exist by then. Share leaves the collected values in place, so calling it again
 * repeats the same share.
 */
#include "services/share/NativeShare.h"

#include <filesystem>

#include "core/log/Log.h"
#include "engine/app/Clipboard.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"

namespace services::share {

const char* ToString(ShareResultType type) {
    switch (type) {
    case ShareResultType::Shared: return "Shared";
    case ShareResultType::NotShared: return "NotShared";
    case ShareResultType::Unknown: break;
    }
    return "Unknown";
}

NativeShare& NativeShare::AddFile(const std::string& path) {
    files_.push_back(path);
    return *this;
}
NativeShare& NativeShare::SetSubject(const std::string& subject) {
    subject_ = subject;
    return *this;
}
NativeShare& NativeShare::SetText(const std::string& text) {
    text_ = text;
    return *this;
}
NativeShare& NativeShare::SetUrl(const std::string& url) {
    url_ = url;
    return *this;
}
NativeShare& NativeShare::SetCallback(Callback callback) {
    callback_ = std::move(callback);
    return *this;
}

void NativeShare::Share() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(engine::Paths::persistentDataPath()) / FolderName;
    // What a share sheet would hand on: the text with the link after it.
    std::string body = text_;
    // A newline goes between text and link unless the text is empty or already ends in one: "Hi"
    // with link "u" gives "Hi\nu\n", and the link alone gives "u\n".
    if (!url_.empty()) body += (body.empty() || body.back() == '\n' ? "" : "\n") + url_ + "\n";
    bool ok = engine::Files::CreateFolders(folder) && engine::Files::WriteAtomic(folder / TextFileName, body);
    // One failed file turns the result into NotShared but does not stop the others from being
    // copied. Only the last part of each path is used for the copy's name.
    for (const auto& file : files_) {
        const auto bytes = engine::Files::ReadBytes(file);
        const fs::path target = folder / fs::path(file).filename();
        if (!bytes || !engine::Files::WriteAtomic(target, std::span<const std::uint8_t>(*bytes))) {
            core::Log::Warning("Share: the file could not be shared: " + fs::path(file).filename().string());
            ok = false;
            continue;
        }
        core::Log::Info("Share: the picture is in " + target.string());
    }
    // Happens whatever became of the files, so the text can be on the clipboard even when the
    // callback hears NotShared.
    engine::Clipboard::SetText(body);
    if (ok) core::Log::Info("Share: \"" + subject_ + "\" is on the clipboard and in " + (folder / TextFileName).string());
    if (callback_) callback_(ok ? ShareResultType::Shared : ShareResultType::NotShared, DesktopTarget);
}

} // namespace services::share
