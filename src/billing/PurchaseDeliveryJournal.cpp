/*
 * Stores purchases as one JSON array under a single preferences key. Each change reads the whole
 * array, edits the list in memory and writes it all back, and an emptied list removes the key. No
 * copy is kept between calls and no lock is taken, so changes must not run at the same time.
 */
#include "billing/PurchaseDeliveryJournal.h"

#include <algorithm>

#include "core/json/Json.h"
#include "core/json/JsonMembers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/logging/KorvelLog.h"

namespace framework::billing {
namespace {

using Entry = PurchaseDeliveryJournal::Entry;

// One table serves both writing and reading. The quoted names are the format on disk: renaming one
// would cut off that value in entries saved earlier.
constexpr auto kEntryMembers = core::JsonMembers(core::Member("purchaseId", &Entry::purchaseId),
                                                 core::Member("storePurchaseId", &Entry::storePurchaseId),
                                                 core::Member("name", &Entry::name),
                                                 core::Member("currencyCode", &Entry::currencyCode),
                                                 core::Member("price", &Entry::price),
                                                 core::Member("consumeInstantly", &Entry::consumeInstantly));

void Store(const std::vector<Entry>& entries) {
    if (entries.empty()) {
        engine::PlayerPrefs::DeleteKey(PurchaseDeliveryJournal::Key);
    } else {
        core::Json list = core::Json::array();
        for (const auto& e : entries)
            list.push_back(core::MembersToJson(e, kEntryMembers));
        engine::PlayerPrefs::SetString(PurchaseDeliveryJournal::Key, core::WriteJson(list));
    }
    // At once: the point of the journal is to be on disk when the app dies.
    engine::PlayerPrefs::Save();
}

} // namespace

std::vector<PurchaseDeliveryJournal::Entry> PurchaseDeliveryJournal::Load() {
    std::vector<Entry> entries;
    if (!engine::PlayerPrefs::HasKey(Key)) return entries;
    auto parsed = core::ParseJson(engine::PlayerPrefs::GetString(Key));
    // Text that does not parse and JSON that is not an array are treated alike. The stored text is
    // left in place here; the next Add overwrites it.
    if (!parsed || !parsed.value->is_array()) {
        KorvelLog::LogError("BillingService", "The undelivered purchases cannot be read; starting without them");
        return entries;
    }
    // An entry without its purchase id is no purchase anyone can report; the others are kept.
    for (const auto& e : *parsed.value) {
        Entry entry;
        core::ReadMembers(core::JsonReader(e, "BillingService.Undelivered"), entry, kEntryMembers);
        if (!entry.purchaseId.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

void PurchaseDeliveryJournal::Add(const Entry& entry) {
    auto entries = Load();
    // Erasing before appending keeps purchase ids unique. The renewed entry moves to the end:
    // adding A again to A, B gives B, A.
    std::erase_if(entries, [&](const Entry& e) { return e.purchaseId == entry.purchaseId; });
    entries.push_back(entry);
    Store(entries);
}

void PurchaseDeliveryJournal::Remove(const std::string& purchaseId) {
    auto entries = Load();
    const auto before = entries.size();
    std::erase_if(entries, [&](const Entry& e) { return e.purchaseId == purchaseId; });
    // An unknown id changes nothing, so the write and the save to disk are skipped.
    if (entries.size() != before) Store(entries);
}

std::optional<PurchaseDeliveryJournal::Entry> PurchaseDeliveryJournal::Find(const std::string& purchaseId) {
    // The loop keeps the temporary list alive while it runs, and the match is returned as a copy,
    // so nothing refers to the list afterwards.
    for (auto& e : Load())
        if (e.purchaseId == purchaseId) return e;
    return std::nullopt;
}

} // namespace framework::billing
