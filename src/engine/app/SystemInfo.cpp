/*
 * Answers questions about the device from one InfoState in the process context. For the model,
 * name, system and processor count, a value given to a setter wins; otherwise the host is probed
 * once and the result kept. The device identifier takes another path: it is read from a file in
 * the persistent data folder, or made and stored there, then cached together with that folder's
 * name.
 */
#include "engine/app/SystemInfo.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include <fmt/format.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct HostFacts {
    std::string model;
    std::string name;
    std::string os;
    int processors;
};

HostFacts ReadHost() {
    HostFacts facts;
    utsname info{};
    if (::uname(&info) == 0) {
        facts.model = std::string("Linux ") + info.machine;
        facts.os = std::string(info.sysname) + " " + info.release;
    } else {
        facts.model = SystemInfo::unsupportedIdentifier;
        facts.os = "Linux";
    }
    char host[256] = {};
    // One byte less than the buffer is offered, so the last zero survives even if gethostname
    // fills the rest without ending the text. A failed call or an empty name gives the
    // placeholder.
    facts.name = ::gethostname(host, sizeof host - 1) == 0 && host[0] ? host : "<unknown>";
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; callers get at least 1.
    facts.processors = count == 0 ? 1 : static_cast<int>(count);
    return facts;
}

struct InfoState {
    std::mutex mutex;
    std::optional<HostFacts> host;
    std::optional<std::string> model, name, os;
    std::optional<int> processors;
    DeviceType type = DeviceType::Handheld;
    bool accelerometer = true;
    bool gyroscope = true;
    // The identifier and the folder it was read from.
    std::string deviceId;
    std::string deviceIdFolder;
};

InfoState& State() {
    return core::ProcessContext::Current().Get<InfoState>();
}

// Call with the state's mutex held. The probe runs on the first call that finds no override, and
// the reference stays good because the facts are never reset.
const HostFacts& Host(InfoState& st) {
    if (!st.host) st.host = ReadHost();
    return *st.host;
}

// Upper-case digits are refused, matching what NewDeviceId writes.
bool IsDeviceId(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceId() {
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> any;
    // Two 64-bit draws, each padded with zeros to 16 digits, make the 32 that IsDeviceId requires;
    // without the padding a small draw would shorten the identifier.
    return fmt::format("{:016x}{:016x}", any(device), any(device));
}

// Returns a usable identifier even when the disk fails. A file that can't be read is treated like
// one with bad contents: it is moved aside before a new one is written.
std::string LoadOrCreateDeviceId(const fs::path& folder) {
    const fs::path file = folder / SystemInfo::kDeviceIdFileName;
    if (Files::Exists(file)) {
        if (auto text = Files::ReadText(file)) {
            std::string_view id = *text;
            // The stored text ends with a newline, which has to go before the length check: 33
            // characters would fail it.
            while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' '))
                id.remove_suffix(1);
            if (IsDeviceId(id)) return std::string(id);
        }
        const auto moved = Files::MoveAside(file, "corrupt");
        core::Log::WarningF("SystemInfo: \"{}\" does not hold a device identifier{}; making a new one",
                            file.string(),
                            moved ? "; moved it to \"" + moved->string() + "\"" : std::string());
        if (!moved) return NewDeviceId(); // never overwrite what could not be moved aside
    }
    std::string id = NewDeviceId();
    if (!Files::CreateFolders(folder, FileAccess::OwnerOnly) || !Files::WriteAtomic(file, id + "\n")) {
        core::Log::Warning("SystemInfo: the device identifier could not be stored; it will differ next run");
    }
    return id;
}

} // namespace

std::string SystemInfo::deviceModel() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // An override also spares the host probe, since Host is called only when none is set.
    return st.model ? *st.model : Host(st).model;
}

std::string SystemInfo::deviceName() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    return st.name ? *st.name : Host(st).name;
}

std::string SystemInfo::operatingSystem() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    return st.os ? *st.os : Host(st).os;
}

int SystemInfo::processorCount() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    return st.processors ? *st.processors : Host(st).processors;
}

DeviceType SystemInfo::deviceType() {
    return State().type;
}
bool SystemInfo::supportsAccelerometer() {
    return State().accelerometer;
}
bool SystemInfo::supportsGyroscope() {
    return State().gyroscope;
}

std::string SystemInfo::deviceUniqueIdentifier() {
    const std::string folder = Paths::persistentDataPath();
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // The cache holds for one folder. If the persistent data path changes, the identifier is
    // loaded again from the new place; otherwise the file is not touched after the first call.
    if (st.deviceId.empty() || st.deviceIdFolder != folder) {
        st.deviceId = LoadOrCreateDeviceId(folder);
        st.deviceIdFolder = folder;
    }
    return st.deviceId;
}

void SystemInfo::SetDeviceModel(std::string model) {
    std::lock_guard lock(State().mutex);
    State().model = std::move(model);
}
void SystemInfo::SetDeviceName(std::string name) {
    std::lock_guard lock(State().mutex);
    State().name = std::move(name);
}
void SystemInfo::SetOperatingSystem(std::string text) {
    std::lock_guard lock(State().mutex);
    State().os = std::move(text);
}
void SystemInfo::SetProcessorCount(int count) {
    std::lock_guard lock(State().mutex);
    State().processors = count < 1 ? 1 : count;
}
void SystemInfo::SetDeviceType(DeviceType type) {
    State().type = type;
}
void SystemInfo::SetMotionSensors(bool accelerometer, bool gyroscope) {
    State().accelerometer = accelerometer;
    State().gyroscope = gyroscope;
}

} // namespace engine
