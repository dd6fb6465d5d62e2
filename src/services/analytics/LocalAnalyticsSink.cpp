/*
 * Hands out one recorder per name, created on first use and kept in the process context. The
 * folder may be set before or after a sink exists, because new sinks take the current folder and
 * SetFolder redirects those already open.
 */
#include "services/analytics/LocalAnalyticsSink.h"
#include "core/context/ProcessContext.h"

#include <map>
#include <memory>

namespace services::analytics {
namespace {

struct SinkState {
    std::map<std::string, std::unique_ptr<JsonLinesRecorder>> sinks;
    std::filesystem::path folder;
};
SinkState& State() {
    return core::ProcessContext::Current().Get<SinkState>();
}
std::filesystem::path FileOf(const std::string& name) {
    return State().folder.empty() ? std::filesystem::path() : State().folder / (name + ".jsonl");
}

} // namespace

JsonLinesRecorder& LocalAnalyticsSink::Get(const std::string& name) {
    // The lookup inserts an empty slot for a new name, which is filled just below.
    auto& slot = State().sinks[name];
    if (!slot) {
        slot = std::make_unique<JsonLinesRecorder>();
        slot->SetFile(FileOf(name));
    }
    return *slot;
}

void LocalAnalyticsSink::SetFolder(const std::filesystem::path& folder) {
    State().folder = folder;
    for (auto& [name, sink] : State().sinks)
        sink->SetFile(FileOf(name));
}

const std::filesystem::path& LocalAnalyticsSink::Folder() {
    return State().folder;
}

} // namespace services::analytics
