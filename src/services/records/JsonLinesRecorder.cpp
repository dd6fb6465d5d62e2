/*
 * Builds one JSON object per Append, stamps it with the device time and a kind, writes it to the
 * file as a single line, then keeps it in a bounded queue in memory. The file is opened and closed
 * again for each line, so the recorder holds no descriptor between calls. SetFile only stores the
 * path; the folder and the file come into being with the first line written after it.
 */
#include "services/records/JsonLinesRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/log/Log.h"
#include "core/time/DeviceClock.h"
#include "engine/files/Files.h"

namespace services {
namespace {
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(core::DeviceClock::Current().utcNow().time_since_epoch()).count();
}
} // namespace

void JsonLinesRecorder::SetFile(std::filesystem::path file) {
    file_ = std::move(file);
    // Both flags belong to the file, so a new path may warn once more and gets its folder made.
    // Records already in memory stay.
    failureReported_ = false;
    folderMade_ = false;
}

void JsonLinesRecorder::Append(const std::string& kind, core::Json members) {
    core::Json record = core::Json::object();
    record["time"] = NowMs();
    record["kind"] = kind;
    // Anything but an object is ignored, and the record then holds just its time and kind. Members
    // are copied in last, so one named "time" or "kind" replaces the stamp.
    if (members.is_object())
        for (auto it = members.begin(); it != members.end(); ++it)
            record[it.key()] = std::move(it.value());
    // Must come before the push_back, which moves the record away.
    WriteLine(core::WriteJson(record));
    records_.push_back(std::move(record));
    // The 5001st record pushes out the oldest one; its line in the file remains.
    while (records_.size() > MaxKeptRecords)
        records_.pop_front();
}

std::deque<core::Json> JsonLinesRecorder::Records(const std::string& kind) const {
    std::deque<core::Json> found;
    for (const auto& record : records_)
        if (record.value("kind", std::string()) == kind) found.push_back(record);
    return found;
}

bool JsonLinesRecorder::MakeFolder() {
    folderMade_ = engine::Files::CreateFolders(file_.parent_path(), engine::FileAccess::OwnerOnly);
    return folderMade_;
}

void JsonLinesRecorder::WriteLine(const std::string& line) {
    if (file_.empty()) return;
    // The folder is made once per file, not before every line (a start writes hundreds); one removed
    // while the game runs is made again.
    if (!folderMade_ && !MakeFolder()) return;
    // One write of the whole line in append mode: the lines of a crashed run stay whole.
    const auto open = [this] { return ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); };
    int fd = open();
    // ENOENT here means that the folder went after folderMade_ was set, so it is made again and
    // the open is tried once more.
    if (fd < 0 && errno == ENOENT && MakeFolder()) fd = open();
    if (fd < 0) {
        if (!failureReported_)
            core::Log::Warning("[JsonLines] cannot append to " + file_.string() + ": " + std::strerror(errno));
        failureReported_ = true;
        return;
    }
    const std::string text = line + "\n";
    const auto written = ::write(fd, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size()) && !failureReported_) {
        core::Log::Warning("[JsonLines] short write to " + file_.string());
        failureReported_ = true;
    }
    ::close(fd);
}

} // namespace services
