/*
 * Checks a backend that keeps players' consent answers, serves a few web pages and carries out
 * account erasures. The fixture opens it on a temporary folder with the consents and pages from
 * the game's content. Answers are written through the update calls and read back through the
 * consent list, so the tests see what a client would be told. Time is an argument of the calls,
 * and an erasure moves on when its state is asked for at a later time.
 */
#include <gtest/gtest.h>

#include "services/sondel/SondelPrivacyBackend.h"
#include "support/TempFolder.h"

using services::SondelPrivacyBackend;

namespace {

struct PrivacyBackendTest : ::testing::Test {
    test::TempFolder folder;
    SondelPrivacyBackend backend;
    std::vector<std::string> erased;
    PrivacyBackendTest() {
        const std::filesystem::path content = PELLUM_CONTENT_DIR;
        EXPECT_TRUE(backend.Open(folder.path(), content / "backend" / "consents.json", content / "backend" / "pages"));
        // The handler only notes the id, so a test can see who was erased and how many times.
        backend.SetEraseHandler([this](const std::string& id) { erased.push_back(id); });
    }
    // Fetches the player's whole consent list and returns a copy of the entry with this id, or a
    // JSON null when the list has none.
    core::Json Entry(const std::string& player, const std::string& id) {
        const auto answer = backend.Consents(player, "en", "http://host");
        for (const auto& c : answer.body["consents"])
            if (c["consentId"] == id) return c;
        return nullptr;
    }
    int Answer(const std::string& player, core::Json body) {
        return backend.UpdateAnswer(player, body, "en", "http://host", 1000).status;
    }
};

} // namespace

TEST_F(PrivacyBackendTest, ConsentsCarryTheirLinksAndEachPlayersOwnAnswers) {
    const auto tos = Entry("p1", "tos");
    EXPECT_EQ(tos["answer"], "NOT_ANSWERED");
    // Stays false when the button's section is missing, so that fails the test just as a wrong
    // link does.
    bool linked = false;
    for (const auto& s : tos["consent"]["sections"])
        if (s["id"] == "button-tos") linked = s["url"] == "http://host/legal/terms.html";
    EXPECT_TRUE(linked);
    EXPECT_EQ(Answer("p1", {{"id", "tos"}, {"version", "1.0"}, {"answer", "YES"}, {"properties", nullptr}}), 200);
    EXPECT_EQ(Entry("p1", "tos")["answer"], "YES");
    EXPECT_EQ(Entry("p2", "tos")["answer"], "NOT_ANSWERED"); // each player their own
}

TEST_F(PrivacyBackendTest, AnswersAreCheckedAndTheAgeAnswersTheAgeGatedConsents) {
    // A refused answer must store nothing: tos is tried three times here and once in the batch,
    // and still reads NOT_ANSWERED at the end.
    EXPECT_EQ(Answer("p", {{"id", "nope"}, {"version", "1.0"}, {"answer", "YES"}}), 404);
    EXPECT_EQ(Answer("p", {{"id", "tos"}, {"version", "0.1"}, {"answer", "YES"}}), 409);
    EXPECT_EQ(Answer("p", {{"id", "tos"}, {"version", "1.0"}, {"answer", "PERHAPS"}}), 400);
    EXPECT_EQ(Answer("p", {{"id", "tos"}, {"version", "1.0"}, {"answer", "YES"}, {"properties", {{"n", 1}}}}), 400);
    EXPECT_EQ(Answer("p", {{"id", "agecheck"}, {"version", "1.0"}, {"answer", "YES"}}), 400); // no age
    // 15 lies between the two age limits, so this single answer has to set one gated consent to NO
    // and the other to YES. The age is sent and kept as text.
    EXPECT_EQ(Answer("p", {{"id", "agecheck"}, {"version", "1.0"}, {"answer", "YES"}, {"properties", {{"age", "15"}}}}),
              200);
    EXPECT_EQ(Entry("p", "agecheck-att")["answer"], "NO");          // 16 and over
    EXPECT_EQ(Entry("p", "agecheck-push-messages")["answer"], "YES"); // 13 and over
    EXPECT_EQ(Entry("p", "agecheck")["properties"]["age"], "15");
    // A batch is all or nothing.
    const auto batch = backend.UpdateAnswers(
        "p", {{"answers", {{{"id", "tos"}, {"version", "1.0"}, {"answer", "YES"}}, {{"id", "nope"}, {"version", "1"}, {"answer", "YES"}}}}},
        "en", "http://host", 2000);
    // The good tos answer stands before the unknown id, so storing answers one by one would have
    // left tos at YES. The batch takes the status of its bad entry.
    EXPECT_EQ(batch.status, 404);
    EXPECT_EQ(Entry("p", "tos")["answer"], "NOT_ANSWERED");
}

TEST_F(PrivacyBackendTest, APlayerWhoAnsweredElsewhereArrivesWithEveryAnswerAndATcfBackup) {
    // Set before the player is created, because the answers are filled in at creation; q, created
    // after it is switched off, starts with none.
    backend.SetNewPlayersAnswered(true);
    backend.OnPlayerCreated("p", 1767225600000);
    for (const char* id : {"tos", "agecheck", "tcf", "personalised-ads-and-ua", "agecheck-att"})
        EXPECT_EQ(Entry("p", id)["answer"], "YES") << id;
    const auto tcf = Entry("p", "tcf")["properties"];
    EXPECT_FALSE(tcf["tcstring"].get<std::string>().empty());
    // The consent string is held twice, by itself and inside the tcdata text, and the two must
    // agree.
    EXPECT_NE(tcf["tcdata"].get<std::string>().find(tcf["tcstring"].get<std::string>()), std::string::npos);
    backend.SetNewPlayersAnswered(false);
    backend.OnPlayerCreated("q", 1);
    EXPECT_EQ(Entry("q", "tos")["answer"], "NOT_ANSWERED");
}

TEST_F(PrivacyBackendTest, AnErasureIsScheduledCancelledOrCarriedOutOnItsDay) {
    EXPECT_EQ(backend.ErasureState("p", 0).status, 404);
    EXPECT_EQ(backend.CancelErasure("p", 0).status, 404);
    const auto requested = backend.RequestErasure("p", 1000);
    EXPECT_EQ(requested.body["state"], "SCHEDULED");
    EXPECT_EQ(requested.body["scheduledErasure"], 1000 + SondelPrivacyBackend::kErasureDelayMs);
    // The first request's time stands, so asking again does not put the erasure off.
    EXPECT_EQ(backend.RequestErasure("p", 5000).body["created"], 1000); // asked again: the same erasure
    EXPECT_EQ(backend.CancelErasure("p", 2000).status, 204);
    // A cancelled erasure is forgotten and answers 404, like one never requested.
    EXPECT_EQ(backend.ErasureState("p", 3000).status, 404);

    backend.SetErasure("p", "IN_PROGRESS", 10, 0);
    EXPECT_EQ(backend.CancelErasure("p", 0).body["message"], "Erasure can not be cancelled");
    // Puts the state in directly with small times, so that a question at 11 already finds the
    // erasure due without waiting out kErasureDelayMs.
    backend.SetErasure("p", "SCHEDULED", 10, 0);
    EXPECT_EQ(backend.ErasureState("p", 11).body["state"], "SUCCEEDED");
    EXPECT_EQ(erased, std::vector<std::string>{"p"});
    // A finished erasure stays on record, hence 409 here and not the 404 of a player without one.
    EXPECT_EQ(backend.CancelErasure("p", 12).status, 409);
}

TEST_F(PrivacyBackendTest, OnlyTheNamedPagesAreServed) {
    const auto page = backend.Page("privacyweb/index.html");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(backend.Page("legal/terms.html").status, 200);
    // This path and the next both lead from the pages folder to the real consents.json beside it,
    // so the 404 means the name was refused, not that no file was there.
    EXPECT_EQ(backend.Page("../consents.json").status, 404);
    EXPECT_EQ(backend.Page("legal/../../consents.json").status, 404);
}
