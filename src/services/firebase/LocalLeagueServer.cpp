#include "services/firebase/LocalLeagueServer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/log/Log.h"
#include "core/time/DateTimeText.h"
#include "services/firebase/LocalCloud.h"
#include "services/firebase/RealtimeTreeStore.h"

namespace services::firebase {
namespace {

using Clock = std::chrono::system_clock;
using core::Json;

constexpr const char* kMetaSeason = "league_season";
constexpr const char* kMetaStarts = "league_starts";
constexpr const char* kMetaSeed = "league_seed";
constexpr int kPrizedUserCount = 40;

void Log(const std::string& message) { core::Log::Info("[LeagueServer] " + message); }

std::optional<std::string> Meta(const char* name) {
    SqliteStatement select(LocalCloud::Server(), "SELECT value FROM meta WHERE name = ?1");
    select.Bind(1, std::string(name));
    if (!select.NextRow()) return std::nullopt;
    return select.Text(0);
}

void SetMeta(const char* name, const std::string& value) {
    SqliteStatement put(LocalCloud::Server(), "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)");
    put.Bind(1, std::string(name)).Bind(2, value).Run();
}

long long WholeOf(const Json* v, long long fallback = 0) {
    if (!v) return fallback;
    if (v->is_number_integer() || v->is_number_unsigned()) return v->get<long long>();
    if (v->is_number_float()) return static_cast<long long>(v->get<double>());
    if (v->is_string()) {
        try {
            return std::stoll(v->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return fallback;
}

const Json* Find(const Json& node, const std::string& key) {
    if (!node.is_object()) return nullptr;
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

// Adds a member whose key the object does not hold yet (no look-up).
void Append(Json& object, std::string key, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(std::move(key), std::move(value));
}

// An empty object with room for `size` members (filled by Append).
Json ObjectFor(std::size_t size) {
    Json object = Json::object();
    object.get_ref<Json::object_t&>().reserve(size);
    return object;
}

std::string TextOf(const Json* v) {
    if (!v) return {};
    return v->is_string() ? v->get<std::string>() : v->dump();
}

std::vector<std::string> UserIds() {
    std::vector<std::string> ids;
    SqliteStatement select(LocalCloud::Server(), "SELECT path FROM documents WHERE path LIKE 'users/%'");
    while (select.NextRow()) {
        const std::string path = select.Text(0);
        if (path.find('/', 6) == std::string::npos) ids.push_back(path.substr(6));
    }
    return ids;
}

std::optional<Json> Document(const std::string& path) {
    SqliteStatement select(LocalCloud::Server(), "SELECT data FROM documents WHERE path = ?1");
    select.Bind(1, path);
    if (!select.NextRow()) return std::nullopt;
    auto parsed = core::ParseJson(select.Text(0));
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    return std::move(*parsed.value);
}

std::string Day(Clock::time_point time, int daysBack) {
    const auto day = std::chrono::floor<std::chrono::days>(time) - std::chrono::days(daysBack);
    const std::chrono::year_month_day ymd(day);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
    return buffer;
}

std::string MonthKey(Clock::time_point time, int monthsBack) {
    const std::chrono::year_month_day ymd(std::chrono::floor<std::chrono::days>(time));
    int months = static_cast<int>(ymd.year()) * 12 + static_cast<int>(static_cast<unsigned>(ymd.month())) - 1 -
                 monthsBack;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/01", months / 12, months % 12 + 1);
    return buffer;
}

// The season's end: midnight (UTC) `SeasonDays` after the day of `now`.
Clock::time_point SeasonEnd(Clock::time_point now) {
    return Clock::time_point(std::chrono::floor<std::chrono::days>(now) +
                             std::chrono::days(LocalLeagueServer::SeasonDays));
}

struct Ranked {
    std::string uid;
    long long score = 0;
    long long games = 0;
};

// The room's records in the game's order: score down, then fewer games, then user id.
std::vector<Ranked> Rank(const Json& room) {
    std::vector<Ranked> ranked;
    for (auto it = room.begin(); it != room.end(); ++it) {
        if (!Find(*it, "n") || !Find(*it, "s")) continue;
        ranked.push_back({it.key(), WholeOf(Find(*it, "s")), WholeOf(Find(*it, "pG"))});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.games != b.games) return a.games < b.games;
        return a.uid < b.uid;
    });
    return ranked;
}

// The rooms of the season the tree runs, or null when it holds none. Looks only: nothing is added.
const Json* SeasonRooms(const Json& tree) {
    const Json* refs = Find(tree, "LeagueRefs");
    const Json* leagues = Find(tree, "Leagues");
    return refs && leagues ? Find(*leagues, "League_" + TextOf(Find(*refs, "curr"))) : nullptr;
}

// Whether the profile names a room of `rooms` that holds the player's record.
bool InRooms(const std::string& uid, const Json& profile, const Json* rooms) {
    const Json* league = Find(profile, "league");
    const std::string room = TextOf(Find(profile, "room"));
    if (!rooms || !league || room.empty() || room == "-") return false;
    const Json* leagueRooms = Find(*rooms, std::to_string(WholeOf(league, -1)));
    const Json* roomNode = leagueRooms ? Find(*leagueRooms, room) : nullptr;
    return roomNode && Find(*roomNode, uid);
}

class Server {
public:
    // The server's realtime tree is handed over for the step and stored back by Save.
    explicit Server(Clock::time_point now) : now_(now), tree_(RealtimeTreeStore::Take(TreeStore::Server)) {}

    static bool Active() { return Meta(kMetaSeason).has_value(); }
    std::string Season() const { return TextOf(Find(tree_["LeagueRefs"], "curr")); }
    Json& Rooms() { return tree_["Leagues"]["League_" + Season()]; }

    int MaxLeague() const {
        int top = 0;
        if (const Json* info = Find(tree_, "LeagueInfo"); info && info->is_object())
            for (auto it = info->begin(); it != info->end(); ++it)
                if (Find(*it, "Title")) {
                    try {
                        top = std::max(top, std::stoi(it.key()));
                    } catch (const std::exception&) {
                    }
                }
        return top;
    }

    const Json* League(int id) const {
        const Json* info = Find(tree_, "LeagueInfo");
        return info ? Find(*info, std::to_string(id)) : nullptr;
    }

    void SetEndTimes(Clock::time_point end) {
        Json times = Json::object();
        for (int id = 0; id <= MaxLeague(); ++id)
            times[std::to_string(id)] = core::FormatUtcDateTime(end);
        tree_["LeaguesEndTime"] = times;
    }

    std::optional<Clock::time_point> EndTime() const {
        const Json* times = Find(tree_, "LeaguesEndTime");
        const Json* end = times ? Find(*times, "0") : nullptr;
        if (!end || !end->is_string()) return std::nullopt;
        return core::ParseDateTimeText(end->get<std::string>(), 0);
    }

    // Room names follow the game's strict pattern.
    static std::string RoomName(int league, int index) {
        return "R" + std::to_string(league) + "-" + std::to_string(index);
    }

    // A room of `league` with space for one more, made when all are full.
    std::string RoomWithSpace(int league) {
        Json& leagueRooms = Rooms()[std::to_string(league)];
        if (!leagueRooms.is_object()) leagueRooms = Json::object();
        for (int index = 1;; ++index) {
            const std::string name = RoomName(league, index);
            const Json* room = Find(leagueRooms, name);
            if (!room || static_cast<int>(room->size()) < LocalLeagueServer::RoomSize) return name;
        }
    }

    static Json PlayerRecord(const std::string& uid, const Json& profile) {
        std::string nick = TextOf(Find(profile, "nick"));
        if (nick.empty()) nick = uid.size() > 3 ? "Player_" + uid.substr(0, 4) : std::string();
        if (nick.empty()) nick = "Player";
        std::string avatar = TextOf(Find(profile, "CurrentAvatar"));
        return Json{{"n", nick.substr(0, 64)}, {"s", 0}, {"pG", 0}, {"o", false}, {"a", avatar.substr(0, 64)},
                    {"cWS", std::max<long long>(0, WholeOf(Find(profile, "CurrentWinStreak")))}};
    }

    // Places a real player into a room of `league` and writes the room into their profile.
    void Place(const std::string& uid, Json& profile, int league) {
        const std::string room = RoomWithSpace(league);
        Rooms()[std::to_string(league)][room][uid] = PlayerRecord(uid, profile);
        profile["league"] = league;
        profile["room"] = room;
        Log("placed a player in league " + std::to_string(league) + ", room " + room);
    }

    bool InCurrentSeason(const std::string& uid, const Json& profile) { return InRooms(uid, profile, &Rooms()); }

    // The league and room where the season holds the player's record.
    std::optional<std::pair<int, std::string>> RecordOf(const std::string& uid) {
        for (auto& [leagueKey, leagueRooms] : Rooms().items())
            for (auto& [roomName, room] : leagueRooms.items())
                if (Find(room, uid)) {
                    try {
                        return std::make_pair(std::stoi(leagueKey), roomName);
                    } catch (const std::exception&) {
                    }
                }
        return std::nullopt;
    }

    void PlaceUnplaced(const std::string& uid) {
        auto profile = Document("users/" + uid);
        if (!profile || InCurrentSeason(uid, *profile)) return;
        // A profile written over with an old copy gets its room back.
        if (auto record = RecordOf(uid)) {
            (*profile)["league"] = record->first;
            (*profile)["room"] = record->second;
            LocalCloud::AdminSetDocument("users/" + uid, *profile);
            return;
        }
        // A player from an earlier season keeps their league; a new one starts in Bronze.
        const long long league = WholeOf(Find(*profile, "league"), -1);
        Place(uid, *profile, league < 0 ? 0 : static_cast<int>(std::min<long long>(league, MaxLeague())));
        LocalCloud::AdminSetDocument("users/" + uid, *profile);
    }

    // The other players, drawn by tools/cloudcontent from a fixed seed. Each league's rooms are
    // filled apart and put into the tree once: looking every record's league and room up in the
    // tree again was most of the work of a first start.
    void OpenFirstSeason(const Json& players, unsigned seed) {
        tree_["LeagueRefs"] = Json{{"curr", "1"}};
        SetEndTimes(SeasonEnd(now_));
        const int top = MaxLeague();
        struct LeagueRooms {
            int league;
            std::vector<Json> rooms; // room i + 1
        };
        std::vector<LeagueRooms> leagues; // in the order the players first name them
        std::map<int, std::size_t> leagueAt;
        std::map<int, int> counts;
        std::unordered_set<std::string> seen;
        for (const auto& player : players) {
            const int league = static_cast<int>(std::clamp<long long>(WholeOf(Find(player, "league")), 0, top));
            const auto index = static_cast<std::size_t>(counts[league]++ / (LocalLeagueServer::RoomSize - 1));
            const auto at = leagueAt.emplace(league, leagues.size()).first->second;
            if (at == leagues.size()) leagues.push_back({league, {}});
            auto& rooms = leagues[at].rooms;
            // Each room with space for all its members: growing a room moves its members by copying
            // them (the member type cannot be moved), which was a good part of opening a season.
            while (rooms.size() <= index)
                rooms.push_back(ObjectFor(LocalLeagueServer::RoomSize));
            const std::string uid = TextOf(Find(player, "id"));
            Json record = ObjectFor(6);
            Append(record, "n", TextOf(Find(player, "n")));
            Append(record, "s", WholeOf(Find(player, "s")));
            Append(record, "pG", WholeOf(Find(player, "pG")));
            Append(record, "o", false);
            Append(record, "a", TextOf(Find(player, "a")));
            Append(record, "cWS", WholeOf(Find(player, "cWS")));
            // A player named twice (bad content) is looked up, as the tree would do.
            if (seen.insert(uid).second)
                Append(rooms[index], uid, std::move(record));
            else
                rooms[index][uid] = std::move(record);
            LocalCloud::AdminSetDocumentText(std::string(LocalLeagueServer::PublicProfiles) + "/" + uid,
                                             BotProjectionText(player, league));
        }
        Json& seasonRooms = tree_["Leagues"]["League_1"];
        seasonRooms = Json::object();
        for (auto& [league, rooms] : leagues) {
            Json& leagueRooms = seasonRooms[std::to_string(league)];
            leagueRooms = Json::object();
            for (std::size_t i = 0; i < rooms.size(); ++i)
                Append(leagueRooms, RoomName(league, static_cast<int>(i) + 1), std::move(rooms[i]));
        }
        SetMeta(kMetaSeason, "1");
        SetMeta(kMetaSeed, std::to_string(seed));
        Log("season 1 opened with " + std::to_string(players.size()) + " other players");
    }

    // The public profile of another player, written as the text the store keeps: it is the same
    // few whole numbers for each of hundreds of players, and building a document to write it out
    // again was most of the cost.
    std::string BotProjectionText(const Json& player, int league) {
        static const Json kNone = Json::object();
        const Json* found = Find(player, "stats");
        const Json& stats = found ? *found : kNone;
        std::string text;
        text.reserve(256);
        const auto number = [&text](const char* key, long long value) {
            text += key;
            char digits[24];
            text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        };
        number("{\"league\":", league);
        number(",\"lastRank\":", WholeOf(Find(stats, "lastRank")));
        number(",\"MaxWinStreak\":", WholeOf(Find(stats, "MaxWinStreak")));
        number(",\"CurrentWinStreak\":", WholeOf(Find(player, "cWS")));
        number(",\"WinCount\":", WholeOf(Find(stats, "WinCount")));
        number(",\"LoseCount\":", WholeOf(Find(stats, "LoseCount")));
        const Json* guessOrder = Find(stats, "GuessOrder");
        text += ",\"GuessOrder\":";
        text += guessOrder ? core::WriteJson(*guessOrder) : std::string("{}");
        // The day and month keys are digits and slashes, which JSON writes as they are.
        text += ",\"DailyPlayData\":{";
        bool first = true;
        if (const Json* plays = Find(stats, "DailyPlays"); plays && plays->is_array())
            for (std::size_t i = 0; i < plays->size(); ++i)
                if (const long long played = WholeOf(&(*plays)[i]); played > 0) {
                    text += first ? "\"" : ",\"";
                    text += DayBack(plays->size() - 1 - i);
                    number("\":", played);
                    first = false;
                }
        text += "},\"DailyTrophies\":{";
        first = true;
        if (const Json* t = Find(stats, "Trophies"); t && t->is_array())
            for (std::size_t i = 0; i < t->size(); ++i) {
                text += first ? "\"" : ",\"";
                text += MonthBack(i);
                number("\":", WholeOf(&(*t)[i]));
                first = false;
            }
        text += "}}";
        return text;
    }

    // The day `daysBack` before now and the month key `monthsBack` before it, each made once: every
    // other player's statistics use the same few.
    const std::string& DayBack(std::size_t daysBack) {
        while (days_.size() <= daysBack)
            days_.push_back(Day(now_, static_cast<int>(days_.size())));
        return days_[daysBack];
    }
    const std::string& MonthBack(std::size_t monthsBack) {
        while (months_.size() <= monthsBack)
            months_.push_back(MonthKey(now_, static_cast<int>(months_.size())));
        return months_[monthsBack];
    }

    // Everyone's result: places, promotions and demotions, rewards; the next season's rooms.
    void CloseSeason() {
        const std::string season = Season();
        const int top = MaxLeague();
        std::vector<std::string> realPlayers = UserIds();
        std::map<std::string, std::pair<int, Json>> moved; // uid -> (new league, record)
        for (auto& [leagueKey, leagueRooms] : Rooms().items()) {
            int league = 0;
            try {
                league = std::stoi(leagueKey);
            } catch (const std::exception&) {
                continue;
            }
            const Json* info = League(league);
            const long long raising = info ? WholeOf(Find(*info, "RaisingUserCount")) : 0;
            const long long falling = info ? WholeOf(Find(*info, "FallingUserCount")) : 0;
            const Json* rewards = info ? Find(*info, "RaisingUserRewards") : nullptr;
            for (auto& [roomName, room] : leagueRooms.items()) {
                const auto ranked = Rank(room);
                const long long n = static_cast<long long>(ranked.size());
                for (long long place = 0; place < n; ++place) {
                    int next = league;
                    if (place < raising)
                        next = std::min(league + 1, top);
                    else if (place >= n - falling)
                        next = std::max(league - 1, 0);
                    long long reward = 0;
                    if (place < n - falling && place < kPrizedUserCount && rewards && rewards->is_array() &&
                        place < static_cast<long long>(rewards->size()))
                        reward = WholeOf(&(*rewards)[static_cast<std::size_t>(place)]);
                    const std::string& uid = ranked[static_cast<std::size_t>(place)].uid;
                    moved[uid] = {next, room[uid]};
                    if (std::find(realPlayers.begin(), realPlayers.end(), uid) == realPlayers.end()) continue;
                    auto profile = Document("users/" + uid);
                    if (!profile) continue;
                    (*profile)["oldLeague"] = league;
                    (*profile)["league"] = next;
                    (*profile)["lastRank"] = place;
                    (*profile)["leagueReward"] = reward;
                    (*profile)["Gem"] = WholeOf(Find(*profile, "Gem")) + reward;
                    (*profile)["room"] = "-";
                    LocalCloud::AdminSetDocument("users/" + uid, *profile);
                }
            }
        }
        const std::string nextSeason = std::to_string(WholeOf(&tree_["LeagueRefs"]["curr"]) + 1);
        tree_["LeagueRefs"]["curr"] = nextSeason;
        tree_["Leagues"].erase("League_" + season);
        Rooms() = Json::object();
        for (auto& [uid, entry] : moved) {
            if (std::find(realPlayers.begin(), realPlayers.end(), uid) != realPlayers.end()) continue;
            Json record = entry.second;
            record["s"] = 0;
            record["pG"] = 0;
            record["o"] = false;
            Rooms()[std::to_string(entry.first)][RoomWithSpaceForBots(entry.first)][uid] = record;
        }
        SetEndTimes(SeasonEnd(now_));
        SetMeta(kMetaSeason, nextSeason);
        Log("season " + season + " closed; season " + nextSeason + " opened");
    }

    std::string RoomWithSpaceForBots(int league) {
        Json& leagueRooms = Rooms()[std::to_string(league)];
        if (!leagueRooms.is_object()) leagueRooms = Json::object();
        for (int index = 1;; ++index) {
            const Json* room = Find(leagueRooms, RoomName(league, index));
            if (!room || static_cast<int>(room->size()) < LocalLeagueServer::RoomSize - 1)
                return RoomName(league, index);
        }
    }

    // The other players' games since the last start.
    void MoveScores(unsigned seed, long long start) {
        std::mt19937 random(seed * 1000003u + static_cast<unsigned>(start));
        const std::vector<std::string> realPlayers = UserIds();
        for (auto& [leagueKey, leagueRooms] : Rooms().items())
            for (auto& [roomName, room] : leagueRooms.items())
                for (auto& [uid, record] : room.items()) {
                    if (std::find(realPlayers.begin(), realPlayers.end(), uid) != realPlayers.end()) continue;
                    const int games = std::uniform_int_distribution<int>(0, 3)(random);
                    long long gained = 0;
                    for (int g = 0; g < games; ++g)
                        gained += std::uniform_int_distribution<int>(50, 100)(random);
                    record["s"] = WholeOf(Find(record, "s")) + gained;
                    record["pG"] = WholeOf(Find(record, "pG")) + games;
                    record["cWS"] = games == 0 ? WholeOf(Find(record, "cWS")) : std::uniform_int_distribution<int>(0, 6)(random);
                    record["o"] = std::uniform_int_distribution<int>(0, 4)(random) == 0;
                }
    }

    // Ends the step: the tree goes back to the store.
    void Save() { RealtimeTreeStore::Write(TreeStore::Server, std::move(tree_)); }

private:
    Clock::time_point now_;
    Json tree_;
    std::vector<std::string> days_;
    std::vector<std::string> months_;
};

std::optional<Json> ReadPlayers(const std::filesystem::path& seedFolder) {
    std::error_code ec;
    const auto file = seedFolder / LocalLeagueServer::PlayersFile;
    if (seedFolder.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, got);
    std::fclose(f);
    auto parsed = core::ParseJson(text);
    if (!parsed || !parsed.value->is_object() || !parsed.value->contains("players") ||
        !(*parsed.value)["players"].is_array()) {
        core::Log::Warning("[LeagueServer] the league players of the content do not parse; no leagues run");
        return std::nullopt;
    }
    return std::move(*parsed.value);
}

void PublishProjection(const std::string& uid) {
    auto profile = Document("users/" + uid);
    if (profile)
        LocalCloud::AdminSetDocument(std::string(LocalLeagueServer::PublicProfiles) + "/" + uid,
                                     LocalLeagueServer::PublicProjection(*profile));
}

} // namespace

core::Json LocalLeagueServer::PublicProjection(const core::Json& profile) {
    static const char* const kKeys[] = {"league",   "lastRank",  "MaxWinStreak",  "CurrentWinStreak", "WinCount",
                                        "LoseCount", "GuessOrder", "DailyPlayData", "DailyTrophies"};
    Json projection = Json::object();
    for (const char* key : kKeys)
        if (const Json* value = Find(profile, key)) projection[key] = *value;
    return projection;
}

namespace {

// What a start does to the leagues (see the header).
void StartStep(const std::filesystem::path& seedFolder, Clock::time_point now, bool endSeason) {
    Server server(now);
    if (!server.Active()) {
        auto players = ReadPlayers(seedFolder);
        if (!players) return;
        const auto seed = static_cast<unsigned>(WholeOf(Find(*players, "seed"), 1));
        server.OpenFirstSeason((*players)["players"], seed);
        server.MoveScores(seed, 0);
    } else {
        const auto seed = static_cast<unsigned>(std::stoul(Meta(kMetaSeed).value_or("1")));
        const long long start = std::stoll(Meta(kMetaStarts).value_or("0")) + 1;
        SetMeta(kMetaStarts, std::to_string(start));
        const auto end = server.EndTime();
        if (end && (*end <= now || endSeason)) {
            if (endSeason) Log("the season is ended early");
            server.CloseSeason();
        }
        server.MoveScores(seed, start);
    }
    for (const auto& uid : UserIds())
        server.PlaceUnplaced(uid);
    server.Save();
    for (const auto& uid : UserIds())
        PublishProjection(uid);
}

} // namespace

void LocalLeagueServer::OnStart(const std::filesystem::path& seedFolder, Clock::time_point now, bool endSeason) {
    // One commit for the whole step: opening a season writes hundreds of rooms and profiles, one flush
    // to disk instead of one each, and a start cut short leaves the leagues as they were.
    const bool committed = LocalCloud::Server().Transaction([&] {
        StartStep(seedFolder, now, endSeason);
        return true;
    });
    if (!committed) core::Log::Warning("[LeagueServer] the league step at this start could not be stored");
}

void LocalLeagueServer::OnUserDocumentStored(const std::string& uid, bool deleted) {
    if (deleted) {
        SqliteStatement remove(LocalCloud::Server(), "DELETE FROM documents WHERE path = ?1");
        remove.Bind(1, std::string(PublicProfiles) + "/" + uid).Run();
        return;
    }
    // A player already in a room of the season (every later store of their profile) leaves the tree as
    // it is: writing it back unchanged cost a whole dump of the leagues at each store.
    const auto profile = Document("users/" + uid);
    const bool placed =
        profile && InRooms(uid, *profile, SeasonRooms(RealtimeTreeStore::Read(TreeStore::Server)));
    if (profile && !placed && Server::Active()) {
        Server server(Clock::time_point(std::chrono::milliseconds(LocalCloud::NowMs())));
        server.PlaceUnplaced(uid);
        server.Save();
        PublishProjection(uid); // placing may have changed the profile
        return;
    }
    if (profile)
        LocalCloud::AdminSetDocument(std::string(PublicProfiles) + "/" + uid, PublicProjection(*profile));
}

} // namespace services::firebase
