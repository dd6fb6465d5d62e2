#pragma once
// The device's share sheet. On the desktop there is no sheet: the shared text goes to the clipboard,
// and the text and any shared file are written to "<data>/shared" ("shared text.txt" and the file's
// own name), which the log names. The result callback runs before Share returns.
#include <functional>
#include <string>
#include <vector>

namespace services::share {

enum class ShareResultType { Unknown = 0, Shared = 1, NotShared = 2 };

const char* ToString(ShareResultType type);

class NativeShare {
public:
    static constexpr const char* FolderName = "shared";
    static constexpr const char* TextFileName = "shared text.txt";
    // The target the desktop reports as chosen.
    static constexpr const char* DesktopTarget = "clipboard";

    using Callback = std::function<void(ShareResultType result, const std::string& target)>;

    NativeShare& AddFile(const std::string& path);
    NativeShare& SetSubject(const std::string& subject);
    NativeShare& SetText(const std::string& text);
    NativeShare& SetUrl(const std::string& url);
    NativeShare& SetCallback(Callback callback);
    void Share();

    const std::vector<std::string>& Files() const { return files_; }
    const std::string& Text() const { return text_; }

private:
    std::vector<std::string> files_;
    std::string subject_, text_, url_;
    Callback callback_;
};

} // namespace services::share
