/*
 * Answers consent and erasure requests from two SQLite tables and a catalog kept in memory. Open
 * comes first, since it loads the catalog and creates the tables. An update goes through Apply,
 * which checks it against the catalog before Store writes it; the reply is then rebuilt by
 * Consents from the catalog and the stored rows. The erasure requests begin with ErasureJson,
 * which also carries out an erasure that has fallen due, so nothing here runs on a timer. Callers
 * pass in the time as milliseconds.
 */
#include "services/sondel/SondelPrivacyBackend.h"

#include <fstream>
#include <sstream>

#include "core/log/Log.h"
#include "services/sondel/SondelBackendLog.h"
#include "services/tcf/TcfRecord.h"

namespace services {
namespace {

// Runs at each Open, so every statement must be harmless on a store that already has its tables. A
// column added here does not reach an existing table. The primary keys are what the ON CONFLICT
// clauses of Store and SetErasure rely on.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS consent_answers(player_id TEXT NOT NULL, consent_id TEXT NOT NULL, "
    "version TEXT NOT NULL, answer TEXT NOT NULL, properties TEXT NOT NULL DEFAULT '{}', "
    "modified INTEGER NOT NULL, PRIMARY KEY(player_id, consent_id));"
    "CREATE TABLE IF NOT EXISTS erasures(player_id TEXT PRIMARY KEY, state TEXT NOT NULL, "
    "created INTEGER NOT NULL, modified INTEGER NOT NULL, scheduled INTEGER NOT NULL);";

// Used both as the stored age text and as the number compared with each minimum age, so the two
// agree: a minimum of 18 gives "YES", one of 31 gives "NO".
constexpr int kAnsweredAge = 30;

// A missing key and a value of another type both read as empty, so callers need to test only for
// that.
std::string Text(const core::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Compared exactly: "yes" in lower case is refused by Apply.
bool IsAnswerText(const std::string& answer) {
    return answer == "YES" || answer == "NO" || answer == "NOT_ANSWERED" || answer == "OBSOLETE";
}

// An object of texts, or nothing when `value` is something else.
std::optional<core::Json> TextMap(const core::Json& value) {
    // Apply passes null when an update has no properties, which counts as an empty set.
    if (value.is_null()) return core::Json::object();
    if (!value.is_object()) return std::nullopt;
    // One value that is not a text refuses the whole object; nothing is dropped silently.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!it->is_string()) return std::nullopt;
    return value;
}

// "en-US" and "en_US" both give "en". Without a separator the search answers npos and the whole
// text is kept. Case is not folded.
std::string Language(const std::string& locale) {
    return locale.substr(0, locale.find_first_of("-_"));
}

SondelPrivacyReply Error(int status, const std::string& message) {
    return {status, core::Json{{"message", message}}, {}, {}};
}

} // namespace

// One row of consent_answers without its key. The answer is the one given at the time, for the
// version beside it.
struct SondelPrivacyBackend::Stored {
    std::string version;
    std::string answer;
    core::Json properties;
    std::int64_t modified = 0;
};

SondelPrivacyBackend::SondelPrivacyBackend()
    : db_([](const std::string& line) { BackendLog("privacy store: " + line); }) {}

SondelPrivacyBackend::~SondelPrivacyBackend() = default;

bool SondelPrivacyBackend::Open(const std::filesystem::path& folder, const std::filesystem::path& consentsFile,
                                const std::filesystem::path& pagesFolder) {
    pagesFolder_ = pagesFolder;
    // Emptied before reading, so reopening with an unreadable catalog does not leave the previous
    // one in use.
    catalog_ = core::Json::array();
    if (!consentsFile.empty()) {
        std::ifstream in(consentsFile, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        auto parsed = core::ParseJson(buffer.str());
        // The parse result is tested before it is dereferenced. A bad catalog is logged and leaves
        // the list empty, but does not make Open fail.
        if (!in || !parsed || !parsed.value->is_object() || !(*parsed.value)["consents"].is_array())
            core::Log::Error("[SondelBackend] the consent catalog cannot be read: " + consentsFile.string());
        else
            catalog_ = (*parsed.value)["consents"];
    }
    // Only the store decides the result.
    return db_.Open(folder / kFileName, kSchema);
}

void SondelPrivacyBackend::Close() {
    db_.Close();
}

// The pointer leads into catalog_ and holds only until the next Open replaces it. With duplicate
// ids the first entry wins.
const core::Json* SondelPrivacyBackend::CatalogEntry(const std::string& consentId) const {
    for (const auto& entry : catalog_)
        if (entry.is_object() && Text(entry, "consentId") == consentId) return &entry;
    return nullptr;
}

std::optional<SondelPrivacyBackend::Stored> SondelPrivacyBackend::Find(const std::string& playerId,
                                                                       const std::string& consentId) {
    SqliteStatement select(db_, "SELECT version, answer, properties, modified FROM consent_answers "
                                "WHERE player_id = ?1 AND consent_id = ?2");
    select.Bind(1, playerId).Bind(2, consentId);
    if (!select.NextRow()) return std::nullopt;
    Stored stored;
    stored.version = select.Text(0);
    stored.answer = select.Text(1);
    auto properties = core::ParseJson(select.Text(2));
    // Text that does not parse to an object becomes an empty one, so callers can rely on
    // properties being an object.
    stored.properties = properties && properties.value->is_object() ? *properties.value : core::Json::object();
    stored.modified = select.Int(3);
    return stored;
}

// Keeps one row per player and consent: a second answer overwrites the first, with no history. The
// numbered parameters appear in both the insert and the update, so each value is bound once.
bool SondelPrivacyBackend::Store(const std::string& playerId, const std::string& consentId,
                                 const std::string& version, const std::string& answer, const core::Json& properties,
                                 std::int64_t nowMs) {
    SqliteStatement upsert(db_, "INSERT INTO consent_answers(player_id, consent_id, version, answer, properties, "
                                "modified) VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(player_id, consent_id) DO "
                                "UPDATE SET version = ?3, answer = ?4, properties = ?5, modified = ?6");
    upsert.Bind(1, playerId)
        .Bind(2, consentId)
        .Bind(3, version)
        .Bind(4, answer)
        .Bind(5, core::WriteJson(properties))
        .Bind(6, nowMs);
    return upsert.Run();
}

// The limit is inclusive: with a minimum age of 16, age 16 stores "YES" and 15 stores "NO". An
// earlier answer to such a consent is overwritten and its properties are emptied.
void SondelPrivacyBackend::AnswerByAge(const std::string& playerId, int age, std::int64_t nowMs) {
    for (const auto& entry : catalog_) {
        auto minimum = entry.find("minimumAge");
        if (minimum == entry.end() || !minimum->is_number_integer()) continue;
        Store(playerId, Text(entry, "consentId"), Text(entry, "version"),
              age >= minimum->get<int>() ? "YES" : "NO", core::Json::object(), nowMs);
    }
}

void SondelPrivacyBackend::OnPlayerCreated(const std::string& playerId, std::int64_t nowMs) {
    if (!newPlayersAnswered_) return;
    for (const auto& entry : catalog_) {
        const std::string id = Text(entry, "consentId");
        // Consents with a minimum age are left to AnswerByAge below, which compares the age
        // instead of storing a plain "YES".
        if (id.empty() || entry.contains("minimumAge")) continue;
        core::Json properties = core::Json::object();
        // Kept as text, the form Apply demands of a client's age.
        if (id == "agecheck") properties["age"] = std::to_string(kAnsweredAge);
        if (id == "tcf") {
            // The choice this player made on the device they came from.
            const auto record = tcf::MakeRecord(true, false, nowMs);
            properties["tcdata"] = tcf::WriteBackup(record);
            properties["tcstring"] = record.tcString;
            properties["addtlconsents"] = record.addtlConsents;
        }
        Store(playerId, id, Text(entry, "version"), "YES", properties, nowMs);
    }
    AnswerByAge(playerId, kAnsweredAge, nowMs);
}

// Lists the whole catalog in its own order and looks up the player's row for each entry, so
// consents never answered appear too.
SondelPrivacyReply SondelPrivacyBackend::Consents(const std::string& playerId, const std::string& locale,
                                                  const std::string& baseUrl) {
    const std::string language = Language(locale);
    core::Json list = core::Json::array();
    for (const auto& entry : catalog_) {
        const std::string id = Text(entry, "consentId");
        if (id.empty()) continue;
        const std::string version = Text(entry, "version");
        core::Json sections = core::Json::array();
        if (auto all = entry.find("sections"); all != entry.end() && all->is_array()) {
            // The sections of the player's language, else the English ones.
            bool any = false;
            for (const auto& s : *all)
                any = any || Language(s.value("locale", "en")) == language;
            for (const auto& s : *all) {
                // With sections in "fr" and "en", a "fr-CA" player gets only the French ones and a
                // "de" player the English ones. A section without a locale counts as English.
                if (!s.is_object() || Language(s.value("locale", "en")) != (any ? language : "en")) continue;
                std::string url = Text(s, "url");
                // "/legal/terms.html" gets the server's address in front; a link that does not
                // start with a slash is passed on as it is.
                if (!url.empty() && url.front() == '/') url = baseUrl + url;
                sections.push_back(core::Json{{"id", Text(s, "id")},
                                              {"text", Text(s, "text")},
                                              {"locale", s.value("locale", "en")},
                                              {"url", url}});
            }
        }
        // These defaults stand when the player has no row for the consent.
        core::Json out{{"consentId", id}, {"version", version}, {"answer", "NOT_ANSWERED"}, {"modified", 0}};
        if (auto stored = Find(playerId, id)) {
            // "OBSOLETE" is worked out on reading and the row is not changed: a "YES" given to
            // version "1" reads "OBSOLETE" once the catalog says "2", and "YES" again if the
            // catalog goes back.
            out["answer"] = stored->version == version ? stored->answer : "OBSOLETE";
            out["modified"] = stored->modified;
            if (!stored->properties.empty()) out["properties"] = stored->properties;
        }
        out["consent"] = core::Json{{"sections", sections},
                                    {"properties", entry.value("properties", core::Json::object())},
                                    {"grants", entry.value("grants", core::Json::array())}};
        list.push_back(std::move(out));
    }
    return {200, core::Json{{"consents", list}}, {}, {}};
}

// Returns the error text, or nothing on success, with the matching HTTP code in `status`. All
// checks come before the first write, so a refused update stores nothing.
std::optional<std::string> SondelPrivacyBackend::Apply(const std::string& playerId, const core::Json& update,
                                                       std::int64_t nowMs, int& status) {
    // The default for malformed updates; the branches with another code set it themselves.
    status = 400;
    if (!update.is_object()) return "An answer must be an object";
    const std::string id = Text(update, "id");
    const std::string version = Text(update, "version");
    const std::string answer = Text(update, "answer");
    const core::Json* entry = CatalogEntry(id);
    if (!entry) {
        status = 404;
        return "Unknown consent: " + id;
    }
    // Checked so that a player cannot accept a text other than the one the catalog now holds.
    if (version != Text(*entry, "version")) {
        status = 409;
        return "The consent has another version";
    }
    if (!IsAnswerText(answer)) return "Unknown answer";
    auto properties = TextMap(update.contains("properties") ? update["properties"] : core::Json());
    if (!properties) return "properties must be an object of texts";
    std::optional<int> age;
    if (id == "agecheck") {
        const std::string text = Text(*properties, "age");
        // Three digits at most keep std::stoi from throwing or overflowing: "7" and "999" pass,
        // while "-1", "12a" and "1000" are refused.
        if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
            return "The age check needs an age";
        age = std::stoi(text);
    }
    if (!Store(playerId, id, version, answer, *properties, nowMs)) {
        status = 500;
        return "The answer could not be stored";
    }
    // Runs after the age check itself is stored, so a failed write there leaves the age-gated
    // consents as they were.
    if (age) AnswerByAge(playerId, *age, nowMs);
    status = 200;
    return std::nullopt;
}

SondelPrivacyReply SondelPrivacyBackend::UpdateAnswer(const std::string& playerId, const core::Json& body,
                                                      const std::string& locale, const std::string& baseUrl,
                                                      std::int64_t nowMs) {
    int status = 400;
    if (auto error = Apply(playerId, body, nowMs, status)) return Error(status, *error);
    // The full list goes back, not just the changed consent, because an age check can change other
    // answers as well.
    return Consents(playerId, locale, baseUrl);
}

SondelPrivacyReply SondelPrivacyBackend::UpdateAnswers(const std::string& playerId, const core::Json& body,
                                                       const std::string& locale, const std::string& baseUrl,
                                                       std::int64_t nowMs) {
    auto answers = body.find("answers");
    if (answers == body.end() || !answers->is_array() || answers->empty())
        return Error(400, "answers must be a non-empty list");
    int status = 400;
    std::optional<std::string> error;
    // All or nothing: if the third of three updates names an old version, the first two are rolled
    // back and the reply is 409. The lambda leaves the reason in `error` and `status` for the
    // lines after it.
    const bool stored = db_.Transaction([&] {
        for (const auto& update : *answers) {
            error = Apply(playerId, update, nowMs, status);
            if (error) return false;
        }
        return true;
    });
    // `error` is empty when the transaction itself failed rather than an update, hence the
    // fallback text.
    if (!stored) return Error(status, error.value_or("The answers could not be stored"));
    return Consents(playerId, locale, baseUrl);
}

// Gives null when the player has no record. Reading can also write: a due erasure is carried out
// here before the record is returned.
core::Json SondelPrivacyBackend::ErasureJson(const std::string& playerId, std::int64_t nowMs) {
    SqliteStatement select(db_, "SELECT state, created, modified, scheduled FROM erasures WHERE player_id = ?1");
    select.Bind(1, playerId);
    if (!select.NextRow()) return nullptr;
    std::string state = select.Text(0);
    const std::int64_t created = select.Int(1);
    std::int64_t modified = select.Int(2);
    const std::int64_t scheduled = select.Int(3);
    // A scheduled time equal to now already counts as due.
    if (state == "SCHEDULED" && scheduled <= nowMs) {
        // The day has come: the data goes.
        state = "SUCCEEDED";
        modified = nowMs;
        SqliteStatement update(db_, "UPDATE erasures SET state = ?2, modified = ?3 WHERE player_id = ?1");
        update.Bind(1, playerId).Bind(2, state).Bind(3, nowMs).Run();
        // Called after the row is marked; once it reads "SUCCEEDED", later looks skip this branch
        // and do not call the handler again.
        if (erase_) erase_(playerId);
    }
    return core::Json{{"state", state}, {"created", created}, {"lastModified", modified}, {"scheduledErasure", scheduled}};
}

SondelPrivacyReply SondelPrivacyBackend::ErasureState(const std::string& playerId, std::int64_t nowMs) {
    core::Json record = ErasureJson(playerId, nowMs);
    if (record.is_null()) return Error(404, "No erasure for this player");
    return {200, record, {}, {}};
}

SondelPrivacyReply SondelPrivacyBackend::RequestErasure(const std::string& playerId, std::int64_t nowMs) {
    core::Json record = ErasureJson(playerId, nowMs);
    // Asking again returns the running record with its date, so repeated requests do not push the
    // erasure back. A finished or failed record is scheduled anew.
    if (record.is_object() && (record["state"] == "SCHEDULED" || record["state"] == "IN_PROGRESS"))
        return {200, record, {}, {}};
    if (!SetErasure(playerId, "SCHEDULED", nowMs + kErasureDelayMs, nowMs))
        return Error(500, "The erasure could not be stored");
    // Read back from the table, so the reply shows the row as stored.
    return {200, ErasureJson(playerId, nowMs), {}, {}};
}

SondelPrivacyReply SondelPrivacyBackend::CancelErasure(const std::string& playerId, std::int64_t nowMs) {
    core::Json record = ErasureJson(playerId, nowMs);
    if (record.is_null()) return Error(404, "No erasure to cancel");
    // ErasureJson has already settled a due erasure by now. One requested at time 0 is due at
    // 2592000000 ms; cancelling at that very moment finds "SUCCEEDED" and gets 409.
    if (record["state"] != "SCHEDULED") return Error(409, "Erasure can not be cancelled");
    SqliteStatement remove(db_, "DELETE FROM erasures WHERE player_id = ?1");
    remove.Bind(1, playerId);
    if (!remove.Run()) return Error(500, "The erasure could not be cancelled");
    // The row is gone, so a later ErasureState answers 404 until a new request.
    return {204, nullptr, {}, {}};
}

// Writes any state without checking the transition. `created` is set only on insert, so a record
// that is changed later keeps its first creation time.
bool SondelPrivacyBackend::SetErasure(const std::string& playerId, const std::string& state, std::int64_t scheduledMs,
                                      std::int64_t nowMs) {
    SqliteStatement upsert(db_, "INSERT INTO erasures(player_id, state, created, modified, scheduled) "
                                "VALUES(?1, ?2, ?3, ?3, ?4) ON CONFLICT(player_id) DO UPDATE SET state = ?2, "
                                "modified = ?3, scheduled = ?4");
    upsert.Bind(1, playerId).Bind(2, state).Bind(3, nowMs).Bind(4, scheduledMs);
    return upsert.Run();
}

// Returns the row as it stands: the version is not compared with the catalog, so "OBSOLETE" is not
// worked out here as it is in Consents.
std::optional<core::Json> SondelPrivacyBackend::StoredAnswer(const std::string& playerId,
                                                             const std::string& consentId) {
    auto stored = Find(playerId, consentId);
    if (!stored) return std::nullopt;
    return core::Json{{"answer", stored->answer}, {"version", stored->version}, {"properties", stored->properties}};
}

SondelPrivacyReply SondelPrivacyBackend::Page(const std::string& relativePath) const {
    // Only the pages the consents name; nothing else of the folder is served.
    if (relativePath != "privacyweb/index.html" && relativePath != "legal/terms.html" &&
        relativePath != "legal/privacy.html")
        return Error(404, "No such page");
    std::ifstream in(pagesFolder_ / relativePath, std::ios::binary);
    // A listed page whose file cannot be opened gets the same 404 as an unlisted one.
    if (!in) return Error(404, "No such page");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return {200, nullptr, buffer.str(), "text/html; charset=utf-8"};
}

} // namespace services
