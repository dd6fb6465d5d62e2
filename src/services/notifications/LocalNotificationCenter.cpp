/*
 * Keeps notification channels and records in memory, saves them as JSON after changes, and
 * delivers scheduled notifications when they fall due. Start loads the earlier records, and Tick
 * must then be called with the current time, since nothing here runs on a timer. A record goes
 * from scheduled to delivered or cancelled, and from delivered to dismissed. Delivery marks the
 * record, tries the desktop notifier, saves, and then raises the received event. Saving and
 * ticking do nothing unless the center is running.
 */
#include "services/notifications/LocalNotificationCenter.h"

#include <algorithm>

#include "core/context/ProcessContext.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace services::notifications {
namespace {

struct CenterState {
    bool running = false;
    std::filesystem::path file;
    std::shared_ptr<IDesktopNotifier> notifier;
    std::vector<NotificationChannelInfo> channels;
    std::vector<NotificationRecord> records;
    core::Event<const LocalNotification&> received;
};

CenterState& State() {
    return core::ProcessContext::Current().Get<CenterState>();
}

// The order must match NotificationState, as the enum value is the index here and ParseState casts
// the index back. These texts are also in the saved file, so after a renaming the records saved
// with the old text would no longer load.
const char* kStates[] = {"scheduled", "delivered", "cancelled", "dismissed"};

std::optional<NotificationState> ParseState(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == kStates[i]) return static_cast<NotificationState>(i);
    return std::nullopt;
}

core::Json ChannelToJson(const NotificationChannelInfo& c) {
    // Null stands for a channel without a pattern, which keeps it apart from an empty pattern.
    core::Json pattern = nullptr;
    if (c.vibrationPattern) pattern = *c.vibrationPattern;
    return core::Json{{"id", c.id},
                      {"name", c.name},
                      {"description", c.description},
                      {"importance", c.importance},
                      {"bypassDoNotDisturb", c.bypassDoNotDisturb},
                      {"showBadge", c.showBadge},
                      {"lights", c.lights},
                      {"vibration", c.vibration},
                      {"vibrationPattern", pattern},
                      {"lockScreenVisibility", c.lockScreenVisibility}};
}

// RecordFromJson reads these same keys; a key changed on one side only would load as its fallback,
// or for id and state drop the record.
core::Json RecordToJson(const NotificationRecord& r) {
    const auto& n = r.notification;
    return core::Json{{"id", n.id},
                      {"channel", n.channelId},
                      {"title", n.title},
                      {"body", n.body},
                      {"data", n.data},
                      {"smallIcon", n.smallIcon},
                      {"largeIcon", n.largeIcon},
                      {"badge", n.badgeNumber},
                      {"autoCancel", n.autoCancel},
                      {"fireTimeMs", n.fireTimeMs},
                      {"state", ToString(r.state)},
                      {"scheduledAtMs", r.scheduledAtMs},
                      {"deliveredAtMs", r.deliveredAtMs},
                      {"shownOnDesktop", r.shownOnDesktop}};
}

// A missing member or one of the wrong type gives the fallback, so one bad value does not cost the
// whole record. T must be named for texts, since a literal fallback would otherwise be deduced as
// a character pointer and not as std::string.
template <typename T> T Member(const core::Json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else {
        return it->is_number_integer() ? it->get<T>() : fallback;
    }
}

std::optional<NotificationRecord> RecordFromJson(const core::Json& j) {
    if (!j.is_object()) return std::nullopt;
    auto state = ParseState(Member<std::string>(j, "state", ""));
    // Read as 64 bits so that the range is checked before narrowing: 4294967297 is refused here,
    // where a direct cast to 32 bits would make it 1.
    const auto id = Member<std::int64_t>(j, "id", 0);
    if (!state || id <= 0 || id > INT32_MAX) return std::nullopt;
    NotificationRecord r;
    r.state = *state;
    auto& n = r.notification;
    n.id = static_cast<std::int32_t>(id);
    n.channelId = Member<std::string>(j, "channel", "");
    n.title = Member<std::string>(j, "title", "");
    n.body = Member<std::string>(j, "body", "");
    n.data = Member<std::string>(j, "data", "");
    n.smallIcon = Member<std::string>(j, "smallIcon", "");
    n.largeIcon = Member<std::string>(j, "largeIcon", "");
    n.badgeNumber = static_cast<int>(Member<std::int64_t>(j, "badge", -1));
    n.autoCancel = Member<bool>(j, "autoCancel", false);
    n.fireTimeMs = Member<std::int64_t>(j, "fireTimeMs", 0);
    r.scheduledAtMs = Member<std::int64_t>(j, "scheduledAtMs", 0);
    r.deliveredAtMs = Member<std::int64_t>(j, "deliveredAtMs", 0);
    r.shownOnDesktop = Member<bool>(j, "shownOnDesktop", false);
    return r;
}

void Save() {
    auto& st = State();
    if (!st.running || st.file.empty()) return;
    // Finished notifications are history: only the latest few stay.
    std::size_t finished = 0;
    for (auto it = st.records.rbegin(); it != st.records.rend(); ++it)
        if (it->state != NotificationState::Scheduled) ++finished;
    // Removes the finished record nearest the front, the one added earliest, until the limit is
    // met; scheduled ones are never trimmed. The count guarantees that the search finds one.
    // Erasing shifts the records, so pointers and references into the list must not be used after
    // Save.
    while (finished > LocalNotificationCenter::kKeptFinished) {
        auto it = std::find_if(st.records.begin(), st.records.end(),
                               [](const auto& r) { return r.state != NotificationState::Scheduled; });
        st.records.erase(it);
        --finished;
    }
    core::Json channels = core::Json::array();
    for (const auto& c : st.channels)
        channels.push_back(ChannelToJson(c));
    core::Json records = core::Json::array();
    for (const auto& r : st.records)
        records.push_back(RecordToJson(r));
    const std::string text =
        core::WriteJsonIndented(core::Json{{"channels", channels}, {"notifications", records}});
    // A failed write leaves the lists in memory as they are, and the next Save writes the full
    // state again.
    if (!engine::Files::WriteAtomic(st.file, text, engine::FileAccess::OwnerOnly))
        core::Log::Error("Notifications: the record file could not be written");
}

void Load() {
    auto& st = State();
    // Cleared before the file is looked at, so a missing or unreadable file leaves empty lists and
    // not those of an earlier run.
    st.channels.clear();
    st.records.clear();
    if (!engine::Files::IsFile(st.file)) return;
    const auto text = engine::Files::ReadText(st.file);
    if (!text) return;
    auto parsed = core::ParseJson(*text);
    // The object test must come before the lookup by name, which throws on an array. A missing
    // "notifications" reads as null and so counts as unreadable.
    if (!parsed || !parsed.value->is_object() || !(*parsed.value)["notifications"].is_array()) {
        // Moved away so that the next Save does not overwrite the unreadable content.
        const auto aside = engine::Files::MoveAside(st.file);
        core::Log::ErrorF("Notifications: the record file is unreadable; moved aside to {}",
                          aside ? aside->string() : std::string("(could not move it)"));
        return;
    }
    for (const auto& entry : (*parsed.value)["notifications"])
        if (auto record = RecordFromJson(entry)) st.records.push_back(*record);
    // Channels are registered again by the app at every start.
}

// Records may share an id when it is scheduled again after finishing, so the state has to match
// too. The pointer holds only until the list changes.
NotificationRecord* FindScheduled(std::int32_t id) {
    for (auto& r : State().records)
        if (r.notification.id == id && r.state == NotificationState::Scheduled) return &r;
    return nullptr;
}

NotificationRecord* FindDelivered(std::int32_t id) {
    for (auto& r : State().records)
        if (r.notification.id == id && r.state == NotificationState::Delivered) return &r;
    return nullptr;
}

} // namespace

const char* ToString(NotificationState state) {
    return kStates[static_cast<int>(state)];
}

// The file path must be set before Load reads it. Load empties both lists, so channels have to be
// registered after Start.
void LocalNotificationCenter::Start(const std::filesystem::path& folder, std::shared_ptr<IDesktopNotifier> notifier) {
    auto& st = State();
    st.running = true;
    st.file = folder / kFileName;
    st.notifier = std::move(notifier);
    engine::Files::CreateFolders(folder, engine::FileAccess::OwnerOnly);
    Load();
}

void LocalNotificationCenter::Stop() {
    auto& st = State();
    if (!st.running) return;
    // Must come before the flag is cleared and the lists are emptied: Save does nothing when not
    // running, and would write empty lists after the clearing.
    Save();
    st.running = false;
    st.notifier.reset();
    st.channels.clear();
    st.records.clear();
    st.received.Clear();
}

bool LocalNotificationCenter::IsRunning() {
    return State().running;
}

// A known id is overwritten in place, so registering the same channels at each start adds no
// duplicates.
void LocalNotificationCenter::RegisterChannel(const NotificationChannelInfo& channel) {
    auto& channels = State().channels;
    auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
    Save();
}

std::int32_t LocalNotificationCenter::Schedule(LocalNotification notification, std::int64_t nowMs) {
    auto& st = State();
    if (notification.id <= 0) {
        // Takes one more than the highest id among all records, finished ones included: ids 3 and
        // 7 give 8, and an empty list gives 1.
        std::int32_t next = 1;
        for (const auto& r : st.records)
            next = std::max(next, r.notification.id + 1);
        notification.id = next;
    }
    // Done before the new record is added, as the search would otherwise find that one. Scheduling
    // an id again thus replaces the waiting notification, and the old one stays as cancelled.
    if (auto* existing = FindScheduled(notification.id)) existing->state = NotificationState::Cancelled;
    NotificationRecord record;
    record.notification = std::move(notification);
    record.scheduledAtMs = nowMs;
    // The list gets a copy, so the id can still be read from the local record after Save has
    // possibly shifted the list.
    st.records.push_back(record);
    Save();
    return record.notification.id;
}

// Only a waiting notification can be cancelled; for an id that is unknown or already finished
// nothing changes and no file is written.
void LocalNotificationCenter::Cancel(std::int32_t id) {
    if (auto* record = FindScheduled(id)) {
        record->state = NotificationState::Cancelled;
        Save();
    }
}

void LocalNotificationCenter::CancelAll() {
    bool changed = false;
    for (auto& r : State().records) {
        if (r.state != NotificationState::Scheduled) continue;
        r.state = NotificationState::Cancelled;
        changed = true;
    }
    // One write covers the whole loop, and none is made when nothing was waiting.
    if (changed) Save();
}

// Changes the record only. The notifier has no call to withdraw a notification, so one shown on
// the desktop is not touched.
void LocalNotificationCenter::Dismiss(std::int32_t id) {
    if (auto* record = FindDelivered(id)) {
        record->state = NotificationState::Dismissed;
        Save();
    }
}

void LocalNotificationCenter::DismissAll() {
    bool changed = false;
    for (auto& r : State().records) {
        if (r.state != NotificationState::Delivered) continue;
        r.state = NotificationState::Dismissed;
        changed = true;
    }
    if (changed) Save();
}

std::optional<LocalNotification> LocalNotificationCenter::LastOpened() {
    return std::nullopt;
}

void LocalNotificationCenter::Tick(std::int64_t nowMs) {
    auto& st = State();
    if (!st.running) return;
    // Copies are collected so that listeners run after the loop: one that schedules or cancels
    // would change the list while it is being walked.
    std::vector<LocalNotification> due;
    for (auto& r : st.records) {
        // A time equal to now is due: at 1000, a fire time of 1000 is delivered and 1001 waits.
        // Times that passed while the program was closed are delivered at the first tick.
        if (r.state != NotificationState::Scheduled || r.notification.fireTimeMs > nowMs) continue;
        r.state = NotificationState::Delivered;
        r.deliveredAtMs = nowMs;
        // Without a notifier, or when the desktop refuses, the record still counts as delivered
        // and only this flag stays false.
        if (st.notifier) r.shownOnDesktop = st.notifier->Show(r.notification.title, r.notification.body);
        core::Log::InfoF("Notifications: notification {} delivered", r.notification.id);
        due.push_back(r.notification);
    }
    if (due.empty()) return;
    // Saved before the listeners run, so the file already has these as delivered if a listener
    // ends the program, and the next start does not deliver them again.
    Save();
    for (const auto& n : due)
        st.received.Invoke(n);
}

core::Event<const LocalNotification&>& LocalNotificationCenter::Received() {
    return State().received;
}

// Returns a copy, which stays valid while the center goes on changing or trimming its list.
std::vector<NotificationRecord> LocalNotificationCenter::Records() {
    return State().records;
}

std::vector<NotificationChannelInfo> LocalNotificationCenter::Channels() {
    return State().channels;
}

} // namespace services::notifications
