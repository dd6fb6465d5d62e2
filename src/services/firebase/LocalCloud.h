#pragma once
// The local cloud behind the Firebase stand-ins: the "server" (documents, accounts and the realtime
// tree, in SQLite under <data>/cloud/server) and this device's own copy of what it has seen and the
// writes it has not delivered yet (<data>/cloud/device). Both survive restarts. Faults on demand make
// the server unreachable, slow or failing, from tests and the command line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/json/Json.h"
#include "core/tasks/Task.h"
#include "services/sqlite/SqliteDatabase.h"

namespace services::firebase {

enum class CloudFault {
    None,
    Offline, // nothing reaches the server: reads from it fail, writes wait on the device
    Slow,    // every answer takes SlowSeconds of game time
    Error,   // the server answers every call with an internal error
};
std::optional<CloudFault> ParseCloudFault(const std::string& text);
std::string ToString(CloudFault fault);

// The error codes of the stand-ins' failures (the Firestore status codes the game may look at).
enum class CloudErrorCode {
    Ok = 0,
    Cancelled = 1,
    InvalidArgument = 3,
    NotFound = 5,
    PermissionDenied = 7,
    FailedPrecondition = 9,
    Internal = 13,
    Unavailable = 14,
};

class CloudException : public std::runtime_error {
public:
    CloudException(CloudErrorCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    CloudErrorCode Code() const { return code_; }

private:
    CloudErrorCode code_;
};

class LocalCloud {
public:
    static constexpr double DefaultSlowSeconds = 10.0;

    // Opens both stores under `dataFolder`/cloud and, on the server's first start, loads the content
    // under `seedFolder`: documents (each file <collection>/<document>.json) and the realtime nodes
    // "LeagueInfo" and "LeaguesEndTime" (<name>.json, or <name>/<child>.json). False when a store
    // cannot be opened; the stand-ins then fail every call with Unavailable.
    // `endSeason`: the league server ends the running season at this start (tests and demos).
    static bool Start(const std::filesystem::path& dataFolder, const std::filesystem::path& seedFolder = {},
                      bool endSeason = false);
    static void Stop();
    static bool IsStarted();

    static void SetFault(CloudFault fault);
    static CloudFault Fault();
    static void SetSlowSeconds(double seconds);

    // One trip to the server: the next frame, later when slow; throws CloudException when offline or
    // failing. Used by every stand-in call that needs the server.
    static core::Task<void> RoundTrip();
    // Whether a call would reach the server now.
    static bool ServerReachable();

    static SqliteDatabase& Server();
    static SqliteDatabase& Device();
    static std::int64_t NowMs();

    // The user signed in on this device (empty: none) and the device's copy of its profile, kept in
    // the device store. An empty uid signs out.
    static std::string SignedInUid();
    static core::Json SignedInProfile();
    static void SetSignedIn(const std::string& uid, const core::Json& profile);

    // Writes a document as an administrator (content tools and seeding), bypassing the owner rules.
    static bool AdminSetDocument(const std::string& path, const core::Json& data);
    // The same with the document already written as JSON object text (as core::WriteJson writes it).
    static bool AdminSetDocumentText(const std::string& path, const std::string& text);
    // Sets (null removes) the top-level node `key` of the realtime tree as an administrator.
    static bool AdminSetRealtimeValue(const std::string& key, const core::Json& value);
    // The whole realtime tree, read and replaced as an administrator (the local league server).
    static core::Json AdminRealtimeTree();
    static bool AdminSetRealtimeTree(const core::Json& tree);

    // The realtime database's "connection" ends (the app stops or loses the server): runs the
    // registered on-disconnect operations.
    static void RunDisconnectOperations();
    static void AddDisconnectOperation(std::function<void()> operation);
    static void ClearDisconnectOperations();

    // The fault changed from Offline to reachable: hooks run (the stand-ins deliver waiting writes).
    static int AddReconnectHook(std::function<void()> hook);
    static void RemoveReconnectHook(int id);
};

} // namespace services::firebase
