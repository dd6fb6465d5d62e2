/*
 * Keeps the current player's consent record in memory and on disk, and answers through a worker
 * thread. Initialize and ShowDialog queue their work; WorkerLoop runs it in order and calls the
 * listeners with the mutex released, so they may use the queries. ShowDialog passes through the
 * main thread to the dialog host, and the answer returns through the queue to ApplyChoice, which
 * stores it. The queries read the same LibraryState under its mutex. Start comes first, as Enqueue
 * drops work while nothing runs, and Initialize has to succeed before ShowDialog can.
 */
#include "services/tcf/TcfNativeLibrary.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "core/context/ProcessContext.h"
#include "core/json/Json.h"
#include "engine/files/Files.h"
#include "services/crypto/Crypto.h"
#include "services/tcf/TcfRecord.h"

namespace services::tcf {
namespace {

// The mutex guards the data here, with two exceptions: LibraryLog reads `logging` without it, and
// `worker` is joined without it.
struct LibraryState {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    // True from the moment a piece of work leaves the queue until it returns, so WaitIdle does not
    // take an empty queue for an idle library.
    bool busy = false;
    bool running = false;
    bool stopping = false;
    std::thread worker;
    std::filesystem::path folder;
    std::function<void(std::function<void()>)> postToMain;
    std::function<std::int64_t()> now;
    std::shared_ptr<ITcfDialogHost> host;
    TcfLibraryFault fault = TcfLibraryFault::None;
    // Atomic because LibraryLog also runs with the mutex held, as in LoadRecordLocked; locking it
    // again there would deadlock.
    std::atomic<bool> logging{true};

    std::string playerId;
    bool initialized = false;
    bool child = false;
    bool dialogShowing = false;
    TcfRecord record;

    // A context that ends with the library still running (a test that never stopped it) ends its thread.
    ~LibraryState() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // Destroying a std::thread that is still joinable ends the process. After Stop there is
        // nothing left to join.
        if (worker.joinable()) worker.join();
    }
};

LibraryState& State() {
    return core::ProcessContext::Current().Get<LibraryState>();
}

// Our own thread must not run the game's log hooks; the library writes its lines straight to stderr.
void LibraryLog(const std::string& line) {
    if (!State().logging) return;
    std::fprintf(stderr, "[TcfLibrary] %s\n", line.c_str());
}

// The first 32 hex characters of the hash plus ".json" make a 37-character name, whatever the id
// contains.
std::string FileNameFor(const std::string& playerId) {
    // A player id never becomes a path of its own.
    return crypto::ToHex(crypto::Sha256(playerId)).substr(0, 32) + ".json";
}

// Callers hold the lock.
int StatusLocked(const LibraryState& st) {
    // A stored choice does not count yet: SetPlayer may have loaded a record, but the status stays
    // unknown until Initialize succeeds.
    if (!st.initialized) return TcfNativeLibrary::kStatusUnknown;
    return st.record.HasChoice() ? TcfNativeLibrary::kStatusObtained : TcfNativeLibrary::kStatusRequired;
}

// An empty record stands for "no choice". It is the result for a missing folder, player or file as
// well as for text that cannot be read.
TcfRecord LoadRecordLocked(const LibraryState& st) {
    if (st.folder.empty() || st.playerId.empty()) return {};
    if (!engine::Files::IsFile(st.folder / FileNameFor(st.playerId))) return {};
    const auto text = engine::Files::ReadText(st.folder / FileNameFor(st.playerId));
    if (!text) return {};
    if (auto record = ReadBackup(*text)) return *record;
    LibraryLog("a stored consent record is unreadable; it is set aside");
    engine::Files::MoveAside(st.folder / FileNameFor(st.playerId));
    return {};
}

void StoreRecordLocked(const LibraryState& st) {
    if (st.folder.empty() || st.playerId.empty()) return;
    engine::Files::CreateFolders(st.folder, engine::FileAccess::OwnerOnly);
    const auto path = st.folder / FileNameFor(st.playerId);
    // No choice is stored as no file at all; ClearData relies on this to remove the player's
    // record.
    if (!st.record.HasChoice()) {
        engine::Files::Delete(path);
        return;
    }
    if (!engine::Files::WriteAtomic(path, WriteBackup(st.record), engine::FileAccess::OwnerOnly))
        LibraryLog("the consent record could not be written");
}

void Enqueue(std::function<void()> work) {
    auto& st = State();
    {
        std::lock_guard lock(st.mutex);
        // Dropped work is not reported: its listener is never called. While stopping, this also
        // keeps running work from extending the queue.
        if (!st.running || st.stopping) return;
        st.queue.push_back(std::move(work));
    }
    st.wake.notify_one();
}

void WorkerLoop() {
    auto& st = State();
    std::unique_lock lock(st.mutex);
    for (;;) {
        st.wake.wait(lock, [&] { return st.stopping || !st.queue.empty(); });
        if (st.queue.empty()) break; // stopping with nothing left
        auto work = std::move(st.queue.front());
        st.queue.pop_front();
        st.busy = true;
        // The work locks the mutex itself, so it has to run with it released.
        lock.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            // A listener that throws must not take the library's thread down.
            LibraryLog(std::string("a listener failed: ") + e.what());
        }
        lock.lock();
        st.busy = false;
        // If the finished work queued more, the library is not idle yet and the waiters sleep on.
        if (st.queue.empty()) st.idle.notify_all();
    }
    st.idle.notify_all();
}

void PostToMain(std::function<void()> work) {
    auto& st = State();
    std::function<void(std::function<void()>)> post;
    {
        std::lock_guard lock(st.mutex);
        // Copied out so that it is called without the mutex: it may run the work at once, and that
        // work calls Enqueue, which locks.
        post = st.postToMain;
    }
    if (post) post(std::move(work));
}

void CallError(const TcfListener& listener, int status, int error, const std::string& message) {
    if (listener.onError) listener.onError(status, error, message);
}

// On the library's thread: the player's choice arrived from the dialog.
void ApplyChoice(std::optional<bool> accepted, std::int64_t nowMs, TcfListener listener) {
    auto& st = State();
    int status;
    {
        std::lock_guard lock(st.mutex);
        st.dialogShowing = false;
        // Without an answer the record stays as it was and onSuccess still gets the current
        // status: 3 if a choice was stored before, otherwise 2.
        if (accepted) {
            st.record = MakeRecord(*accepted, st.child, nowMs);
            StoreRecordLocked(st);
        }
        status = StatusLocked(st);
    }
    if (listener.onSuccess) listener.onSuccess(status);
}

} // namespace

void TcfNativeLibrary::Start(std::filesystem::path folder, std::function<void(std::function<void()>)> postToMain,
                             std::function<std::int64_t()> now) {
    // Assigning to a joinable std::thread would end the process, so a running worker is ended
    // first. That also drops the dialog host, while a host set on a stopped library is kept.
    Stop();
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.folder = std::move(folder);
    st.postToMain = std::move(postToMain);
    st.now = std::move(now);
    st.playerId.clear();
    st.initialized = false;
    st.dialogShowing = false;
    st.record = {};
    st.fault = TcfLibraryFault::None;
    st.logging = true;
    st.stopping = false;
    st.running = true;
    // Started last and under the lock, so WorkerLoop waits until the state is complete; `stopping`
    // left true would end it at once.
    st.worker = std::thread(WorkerLoop);
}

void TcfNativeLibrary::Stop() {
    auto& st = State();
    {
        std::lock_guard lock(st.mutex);
        if (!st.running) return;
        st.stopping = true;
    }
    st.wake.notify_all();
    // Joined without the mutex, which the worker needs to finish its queue.
    if (st.worker.joinable()) st.worker.join();
    std::lock_guard lock(st.mutex);
    st.running = false;
    st.queue.clear();
    st.postToMain = nullptr;
    st.now = nullptr;
    st.host.reset();
}

bool TcfNativeLibrary::IsRunning() {
    std::lock_guard lock(State().mutex);
    return State().running;
}

void TcfNativeLibrary::SetDialogHost(std::shared_ptr<ITcfDialogHost> host) {
    std::lock_guard lock(State().mutex);
    State().host = std::move(host);
}

void TcfNativeLibrary::SetPlayer(const std::string& playerId) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    // Setting the same player again must not undo Initialize or reload the record.
    if (st.playerId == playerId) return;
    st.playerId = playerId;
    // The device keeps each player's choice: the TC data is there before the library initialises.
    st.initialized = false;
    st.record = LoadRecordLocked(st);
}

void TcfNativeLibrary::SetFault(TcfLibraryFault fault) {
    std::lock_guard lock(State().mutex);
    State().fault = fault;
}

void TcfNativeLibrary::SetLogging(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().logging = enabled;
}

bool TcfNativeLibrary::IsLoggingEnabled() {
    std::lock_guard lock(State().mutex);
    return State().logging;
}

void TcfNativeLibrary::Initialize(bool isChild, TcfListener listener) {
    Enqueue([isChild, listener = std::move(listener)] {
        auto& st = State();
        TcfLibraryFault fault;
        int status;
        {
            std::lock_guard lock(st.mutex);
            fault = st.fault;
            st.child = isChild;
            // On failure the record and `initialized` keep their earlier values; the child flag is
            // taken over either way.
            if (fault != TcfLibraryFault::InitializeFails) {
                st.record = LoadRecordLocked(st);
                st.initialized = true;
            }
            status = StatusLocked(st);
        }
        if (fault == TcfLibraryFault::InitializeFails) {
            CallError(listener, status, kErrorNative, "The consent storage could not be opened");
            return;
        }
        if (listener.onSuccess) listener.onSuccess(status);
    });
}

void TcfNativeLibrary::ShowDialog(bool isOptionsDialog, TcfListener listener) {
    Enqueue([isOptionsDialog, listener = std::move(listener)] {
        auto& st = State();
        // The refusal is decided under the lock and reported after it, because a listener may call
        // back into the library. The checks run in order, so an uninitialized library reports that
        // before a missing host.
        enum class Refusal { None, NotInitialized, Showing, Fault, NoHost } refusal = Refusal::None;
        int status;
        std::shared_ptr<ITcfDialogHost> host;
        bool child;
        {
            std::lock_guard lock(st.mutex);
            status = StatusLocked(st);
            host = st.host;
            child = st.child;
            if (!st.initialized) refusal = Refusal::NotInitialized;
            else if (st.dialogShowing) refusal = Refusal::Showing;
            else if (st.fault == TcfLibraryFault::DialogFails) refusal = Refusal::Fault;
            else if (!host) refusal = Refusal::NoHost;
            else st.dialogShowing = true;
        }
        switch (refusal) {
        case Refusal::NotInitialized:
            return CallError(listener, status, kErrorNotInitialized, "Consent is not initialized");
        case Refusal::Showing:
            return CallError(listener, status, kErrorDialogAlreadyShowing, "A dialog is already showing");
        case Refusal::Fault:
            return CallError(listener, status, kErrorNative, "The consent dialog failed to open");
        case Refusal::NoHost:
            return CallError(listener, status, kErrorDialogNotAvailable, "No consent dialog can be shown");
        case Refusal::None:
            break;
        }
        PostToMain([host, isOptionsDialog, child, listener] {
            // Reported before any answer can be, even one the host gives at once.
            Enqueue([listener] {
                if (listener.onDialogShowing) listener.onDialogShowing();
            });
            host->Show(isOptionsDialog, child, [listener](std::optional<bool> accepted) {
                std::function<std::int64_t()> now;
                {
                    std::lock_guard lock(State().mutex);
                    now = State().now;
                }
                // The clock is called outside the lock, on the thread that gives the answer. Stop
                // clears it, so a late answer gets 0 here, and Enqueue then drops it while the
                // library is stopped.
                const std::int64_t nowMs = now ? now() : 0;
                Enqueue([accepted, nowMs, listener] { ApplyChoice(accepted, nowMs, listener); });
            });
        });
    });
}

bool TcfNativeLibrary::IsDialogRequired() {
    std::lock_guard lock(State().mutex);
    // False before Initialize too, since the status is then unknown rather than required.
    return StatusLocked(State()) == kStatusRequired;
}

bool TcfNativeLibrary::IsOptionsDialogRequired() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

int TcfNativeLibrary::GetStatus() {
    std::lock_guard lock(State().mutex);
    return StatusLocked(State());
}

void TcfNativeLibrary::ImportBackup(const std::string& json) {
    auto& st = State();
    auto record = ReadBackup(json);
    std::lock_guard lock(st.mutex);
    if (!record) {
        LibraryLog("a backup that is not one of ours was not imported");
        return;
    }
    // Replaces the current player's record without comparing dates. A backup with the right format
    // but no TC string has no choice, so storing it deletes the file.
    st.record = *record;
    StoreRecordLocked(st);
}

std::string TcfNativeLibrary::ExportBackup() {
    std::lock_guard lock(State().mutex);
    return State().record.HasChoice() ? WriteBackup(State().record) : std::string();
}

void TcfNativeLibrary::ClearData() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.record = {};
    StoreRecordLocked(st);
}

std::string TcfNativeLibrary::GetVersionData() {
    // These numbers repeat the ones EncodeTcString writes into the TC string (300, 1, 80 and 4),
    // so both places must change together.
    return core::WriteJson(core::Json{{"cmpId", 300}, {"cmpVersion", 1}, {"vendorListVersion", 80}, {"policyVersion", 4}});
}

bool TcfNativeLibrary::GdprApplies() {
    return true;
}

std::string TcfNativeLibrary::GetTcfString() {
    std::lock_guard lock(State().mutex);
    return State().record.tcString;
}

std::string TcfNativeLibrary::GetPurposesData() {
    std::lock_guard lock(State().mutex);
    const auto& r = State().record;
    core::Json consents = core::Json::array();
    if (r.HasChoice() && r.accepted) {
        // Must match the consent bits in EncodeTcString: a child who accepted gets 1, 2, 7, 8, 9,
        // 10 and 11, an adult 1 to 11.
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            if (!r.child || id < 3 || id > 6) consents.push_back(id);
    }
    return core::WriteJson(core::Json{{"consents", consents}});
}

std::string TcfNativeLibrary::GetPublisherData() {
    return core::WriteJson(core::Json{{"cc", "AA"}});
}

std::string TcfNativeLibrary::GetVendorsData() {
    return core::WriteJson(core::Json{{"consents", core::Json::array()}, {"legitimateInterests", core::Json::array()}});
}

std::string TcfNativeLibrary::GetAdditionalConsentsData() {
    std::lock_guard lock(State().mutex);
    const auto& r = State().record;
    // The same two ids that EncodeAdditionalConsents writes for "accept all".
    return r.HasChoice() && r.accepted ? "[89,2072]" : "[]";
}

std::string TcfNativeLibrary::GetAdditionalConsentsString() {
    std::lock_guard lock(State().mutex);
    return State().record.addtlConsents;
}

std::string TcfNativeLibrary::GetRecordUid() {
    std::lock_guard lock(State().mutex);
    const auto& st = State();
    // The first half of the hex part of the player's file name, so it is stable per player and
    // does not show the id itself.
    return st.playerId.empty() ? std::string() : FileNameFor(st.playerId).substr(0, 16);
}

void TcfNativeLibrary::WaitIdle() {
    auto& st = State();
    std::unique_lock lock(st.mutex);
    // Work handed to the main thread is not counted, so a dialog still waiting for its answer
    // leaves the library idle. Calling this from a listener would block forever, because `busy`
    // stays true until that listener returns.
    st.idle.wait(lock, [&] { return !st.running || (st.queue.empty() && !st.busy); });
}

} // namespace services::tcf
