/*
 * Decides whether a client may make a write to the realtime tree, answering with the reason for a
 * refusal or with nothing when it is allowed. The path, the owner and the season are checked
 * first, then the stored record is looked up, and the new value is compared with it or checked for
 * its type. Neither the value nor the tree is changed. The order of the checks decides which
 * reason is given when several apply.
 */
#include "services/firebase/RealtimeRules.h"

#include <set>

namespace services::firebase {
namespace {

// The type test must come first, as the text is read by reference. Length counts bytes, not
// characters: 64 pass, 65 do not.
bool IsText(const core::Json& v, bool allowEmpty) {
    return v.is_string() && v.get_ref<const std::string&>().size() <= RealtimeRules::MaxTextLength &&
           (allowEmpty || !v.get_ref<const std::string&>().empty());
}

bool IsWhole(const core::Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// A stored number as a whole number (records may hold digit texts); nothing when it is not one.
std::optional<long long> StoredWhole(const core::Json* v) {
    if (!v) return std::nullopt;
    if (IsWhole(*v)) return v->get<long long>();
    if (v->is_string()) {
        try {
            // std::stoll stops at the first character it cannot use, so the used length is
            // compared with the whole: "12" gives 12, but "12a" uses 2 of 3 and gives nothing.
            // Texts without digits or out of range throw and also give nothing.
            std::size_t used = 0;
            const long long n = std::stoll(v->get<std::string>(), &used);
            if (used == v->get_ref<const std::string&>().size()) return n;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// Gives null for a node that is not an object, so a path can be followed through any value.
const core::Json* Child(const core::Json& node, const std::string& key) {
    if (!node.is_object()) return nullptr;
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

std::optional<std::string> RecordRefusal(const core::Json& value, const core::Json& stored) {
    static const std::set<std::string> keys{"n", "s", "pG", "o", "a", "cWS"};
    // Six children that are all known names means that none is missing, which the lookups by name
    // below rely on.
    if (!value.is_object() || value.size() != keys.size()) return "a record has exactly n, s, pG, o, a and cWS";
    for (auto it = value.begin(); it != value.end(); ++it)
        if (!keys.count(it.key())) return "unknown record child " + it.key();
    if (!IsText(value["n"], false) || !IsText(value["a"], true)) return "n and a are short texts";
    if (!value["o"].is_boolean()) return "o is a flag";
    if (!IsWhole(value["s"]) || !IsWhole(value["pG"]) || !IsWhole(value["cWS"])) return "s, pG and cWS are whole numbers";
    if (value["cWS"].get<long long>() < 0) return "cWS is not negative";
    // A missing or unreadable stored number counts as 0. With a stored score of "1500", a new
    // score of 2500 passes (step 1000), while 2501 and 1499 are refused.
    const auto oldScore = StoredWhole(Child(stored, "s")).value_or(0);
    const auto oldGames = StoredWhole(Child(stored, "pG")).value_or(0);
    const long long scoreStep = value["s"].get<long long>() - oldScore;
    const long long gameStep = value["pG"].get<long long>() - oldGames;
    if (scoreStep < 0 || scoreStep > RealtimeRules::MaxScorePerWrite) return "the score grows by at most one level";
    if (gameStep < 0 || gameStep > 1) return "the played games grow by at most one";
    return std::nullopt;
}

} // namespace

std::optional<std::string> RealtimeRules::Refusal(const std::string& uid, const std::vector<std::string>& segments,
                                                  const core::Json& value, const core::Json& tree) {
    if (uid.empty()) return "sign in first";
    if (segments.empty() || segments[0] != "Leagues") return "only league-room records take client writes";
    // Five segments name the whole record and six name one child of it. This check must precede
    // the use of segments[4].
    if (segments.size() != 5 && segments.size() != 6) return "not a room record";
    if (segments[4] != uid) return "a player writes only their own record";
    const core::Json* refs = Child(tree, "LeagueRefs");
    const core::Json* season = refs ? Child(*refs, "curr") : nullptr;
    // The season key may be a text or a number: "7" and 7 both give "League_7". Dumping a text
    // would put quotes into the name.
    if (!season || segments[1] != "League_" + (season->is_string() ? season->get<std::string>() : season->dump()))
        return "not the current season";
    // A player may take their own record out of the room (an account erasure); one already gone stays gone.
    if (segments.size() == 5 && value.is_null()) return std::nullopt;
    const core::Json* stored = &tree;
    for (std::size_t i = 0; i < 5 && stored; ++i)
        stored = Child(*stored, segments[i]);
    // The league service makes the record; a client never creates one.
    if (!stored || !Child(*stored, "n") || !Child(*stored, "s")) return "no record of this player in the room";
    if (segments.size() == 5) return RecordRefusal(value, *stored);
    // A lone s, pG or cWS falls through to the refusal, so these change only with the whole
    // record, where the steps are checked. A null for n, a or o fails its type test.
    const std::string& child = segments[5];
    if (child == "n" && IsText(value, false)) return std::nullopt;
    if (child == "a" && IsText(value, true)) return std::nullopt;
    if (child == "o" && value.is_boolean()) return std::nullopt;
    return "only n, a and o are written alone, with their types";
}

} // namespace services::firebase
