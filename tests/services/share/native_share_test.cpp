/*
 * Checks what sharing does on the desktop, where the text goes to the clipboard and the text and
 * files are copied into a folder under the persistent data path. Each test points that path at a
 * temporary folder, builds a share, and reads the result from its callback.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Clipboard.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "services/share/NativeShare.h"
#include "support/TempFolder.h"

namespace {

using services::share::NativeShare;
using services::share::ShareResultType;

TEST(NativeShare, TheDesktopPutsTheTextOnTheClipboardAndTheTextAndFilesInTheSharedFolder) {
    test::TempFolder data;
    engine::Paths::SetPersistentDataPath(data.path());
    const auto picture = data.path() / "shared img.png";
    // The first byte is not valid UTF-8, so a copy that treated the file as text could damage it.
    ASSERT_TRUE(engine::Files::WriteAtomic(picture, std::string("\x89PNG-bytes")));
    ShareResultType result = ShareResultType::Unknown;
    std::string target;
    NativeShare share;
    share.AddFile(picture.string()).SetSubject("Pellum").SetText("Played: 3\n").SetUrl("https://x.example/s");
    share.SetCallback([&](ShareResultType r, const std::string& t) {
        result = r;
        target = t;
    });
    share.Share();
    // No frames are run in between, so the callback must have been called before Share returned.
    EXPECT_EQ(result, ShareResultType::Shared);
    EXPECT_EQ(target, NativeShare::DesktopTarget);
    const auto folder = data.path() / NativeShare::FolderName;
    // The text already ends in a line break, so the address follows without a blank line. The
    // subject is not written.
    EXPECT_EQ(engine::Files::ReadText(folder / NativeShare::TextFileName).value_or(""), "Played: 3\nhttps://x.example/s\n");
    EXPECT_EQ(engine::Files::ReadText(folder / "shared img.png").value_or(""), "\x89PNG-bytes");
    EXPECT_EQ(engine::Clipboard::GetText(), "Played: 3\nhttps://x.example/s\n");
}

TEST(NativeShare, AFileThatCannotBeReadIsReportedAsNotShared) {
    test::TempFolder data;
    engine::Paths::SetPersistentDataPath(data.path());
    ShareResultType result = ShareResultType::Unknown;
    NativeShare share;
    share.AddFile((data.path() / "missing.png").string()).SetText("x");
    share.SetCallback([&](ShareResultType r, const std::string&) { result = r; });
    share.Share();
    EXPECT_EQ(result, ShareResultType::NotShared);
}

} // namespace
