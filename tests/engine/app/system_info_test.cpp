/*
 * Checks the identifier and host facts reported for the device. The identifier is generated on
 * first request, stored in the persistent data folder and read back from there, so it follows the
 * folder rather than the process. A new ProcessContext stands for a restart and needs its data
 * path set again.
 */
#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/app/SystemInfo.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "support/TempFolder.h"

namespace {
using engine::Files;
using engine::Paths;
using engine::SystemInfo;

class SystemInfoTest : public ::testing::Test {};

bool IsHex32(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(SystemInfoTest, TheDeviceIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    test::TempFolder first;
    test::TempFolder second;
    Paths::SetPersistentDataPath(first / "data");
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHex32(id)) << id;
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

    {
        // A restart reads it back.
        core::ProcessContext nextRun;
        Paths::SetPersistentDataPath(first / "data");
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    }

    // Another data folder is another device.
    Paths::SetPersistentDataPath(second.path());
    const std::string other = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHex32(other));
    EXPECT_NE(other, id);
    // Going back to the first folder brings back its identifier, so a value cached from the second
    // must not be returned.
    Paths::SetPersistentDataPath(first / "data");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(SystemInfoTest, AnUnreadableIdentifierFileIsMovedAsideAndReplaced) {
    test::TempFolder tmp;
    Paths::SetPersistentDataPath(tmp.path());
    ASSERT_TRUE(Files::WriteAtomic(tmp / SystemInfo::kDeviceIdFileName, "not an id"));
    core::LogCapture log;
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHex32(id));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, SystemInfo::kDeviceIdFileName));
    // The bad file is kept under a name starting with device_id.corrupt- and not deleted; exactly
    // one such file is expected.
    int aside = 0;
    const auto entries = Files::List(tmp.path());
    ASSERT_TRUE(entries);
    for (const auto& e : *entries)
        if (e.name.rfind("device_id.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    // The replacement must have been written to the folder, or this new context would make yet
    // another identifier.
    core::ProcessContext nextRun;
    Paths::SetPersistentDataPath(tmp.path());
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(SystemInfoTest, HostFactsCanBeReplaced) {
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    // The real count depends on the host, so only its lower bound can be checked.
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_EQ(SystemInfo::deviceType(), engine::DeviceType::Handheld);
    SystemInfo::SetDeviceModel("Pixel 7");
    SystemInfo::SetProcessorCount(1);
    EXPECT_EQ(SystemInfo::deviceModel(), "Pixel 7");
    EXPECT_EQ(SystemInfo::processorCount(), 1);
}

} // namespace
