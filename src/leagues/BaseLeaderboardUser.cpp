/*
 * Builds a leaderboard record from a database snapshot and turns it back into JSON for writing.
 * Each field is looked up by its short key, brought to text and then parsed, so the stored type
 * matters little and a malformed number gets a fallback instead of failing the record.
 * CreateScoreFromSnapshot checks the required fields before it calls the constructor, which itself
 * accepts a snapshot lacking any of them.
 */
#include <charconv>
#include <limits>
#include <stdexcept>

#include "core/log/Log.h"
#include "leagues/ILeaderboardUser.h"
#include "services/firebase/Database.h"

namespace leagues {
namespace {

// Values are read through their text form, so a number and a text of digits read the same.
std::string TextForm(const core::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

// The whole text must be consumed and fit T: "12" passes, while "12.0", "12 " and "+12" fail, as
// does "3000000000" for a 32-bit field. Callers set their own fallback on false.
template <typename T> bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A null child counts as absent. The pointer leads into the snapshot's value, so it must not be
// kept longer than the snapshot.
const core::Json* ChildOf(const services::firebase::DataSnapshot& snapshot, const char* key) {
    const auto& value = snapshot.Value();
    if (!value.is_object()) return nullptr;
    const auto it = value.find(key);
    return it == value.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

// A field absent from the snapshot keeps its default from the class, so a missing score is 0 while
// an unparsable one is the lowest 64-bit value.
BaseLeaderboardUser::BaseLeaderboardUser(const services::firebase::DataSnapshot& snapshot,
                                         const std::string& overideUsername)
    : userId(snapshot.Key()) {
    if (const auto* n = ChildOf(snapshot, "n")) username = overideUsername.empty() ? TextForm(*n) : overideUsername;
    if (const auto* s = ChildOf(snapshot, "s")) {
        // A score that is not a whole number ranks below every whole one.
        if (!ParseWhole(TextForm(*s), score)) score = std::numeric_limits<std::int64_t>::min();
    }
    if (const auto* pG = ChildOf(snapshot, "pG"))
        if (!ParseWhole(TextForm(*pG), playedGame)) playedGame = 0;
    // Lowercasing makes the boolean true (text form "True") and the text "TRUE" equal; anything
    // else, the number 1 included, means offline. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values.
    if (const auto* o = ChildOf(snapshot, "o")) {
        std::string text = TextForm(*o);
        for (auto& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        isOnline = text == "true";
    }
    if (const auto* cWS = ChildOf(snapshot, "cWS"))
        if (!ParseWhole(TextForm(*cWS), currentWinStreak)) currentWinStreak = 0;
    if (const auto* a = ChildOf(snapshot, "a")) avatarId = TextForm(*a);
}

std::shared_ptr<ILeaderboardUser>
BaseLeaderboardUser::CreateScoreFromSnapshot(const services::firebase::DataSnapshot* snapshot) {
    if (!snapshot) {
        core::Log::Warning("Null DataSnapshot record in UserScore.CreateScoreFromRecord.");
        return nullptr;
    }
    // Only presence is tested, so a record whose score is not a whole number is still created.
    if (!ChildOf(*snapshot, "n") || !ChildOf(*snapshot, "s")) {
        core::Log::Warning("Invalid record format in UserScore.CreateScoreFromRecord.");
        return nullptr;
    }
    return std::make_shared<BaseLeaderboardUser>(*snapshot, std::string());
}

// Online flag, win streak, avatar and rank are left out, so a record written from this and read
// back has their defaults.
core::Json BaseLeaderboardUser::ToDictionary() const {
    return core::Json{{"n", username}, {"s", score}, {"pG", playedGame}};
}

// Throws for every argument, so code holding an ILeaderboardUser must know the record type before
// calling it.
void BaseLeaderboardUser::SetAvatar(std::string avatarId) {
    (void)avatarId;
    throw std::logic_error("BaseLeaderboardUser does not take an avatar");
}

} // namespace leagues
