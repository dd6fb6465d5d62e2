#pragma once
// Billing as the game runs it, on one machine: the local platform store and the backend stand-in
// selling the content's billing catalog, a world for the store's dialog, a player logged in to the
// backend, and the billing service made over them. The dialog is answered as the player would.
#include <filesystem>
#include <memory>

#include "billing/BillingExceptionHandler.h"
#include "billing/BillingService.h"
#include "engine/scene/World.h"
#include "framework/logging/DebugAdapter.h"
#include "framework/logging/KorvelLog.h"
#include "services/store/LocalStore.h"
#include "services/store/StoreDialog.h"
#include "support/FakeSessionProvider.h"
#include "support/SondelBackendFixture.h"

namespace testsupport {

class BillingFixture : public SondelBackendFixture {
protected:
    BillingFixture() {
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL);
        SetNetwork(true);
        StartStore();
        auto options = Options();
        options.catalogFile = CatalogFile();
        options.storeFolder = StoreFolder();
        EXPECT_GT(server.Start(options), 0);
        LogIn();
    }
    ~BillingFixture() override {
        for (auto& b : made)
            b->Dispose();
        made.clear();
        services::store::LocalStore::Stop();
        framework::KorvelLog::SetLogLevel(savedLevel);
    }

    static std::filesystem::path CatalogFile() {
        return std::filesystem::path(PELLUM_CONTENT_DIR) / "billing" / "catalog.json";
    }
    std::filesystem::path StoreFolder() const { return folder.path() / "store"; }
    void StartStore(services::store::StoreFault fault = services::store::StoreFault::None) {
        EXPECT_TRUE(services::store::LocalStore::Start(StoreFolder(), CatalogFile(), fault));
    }

    void LogIn() {
        session = NewSession();
        auto login = Await(session->RegisterPlayerAsync());
        ASSERT_TRUE(login.IsSuccessful());
        sessions->Use(session);
        sessions->ready = true;
        sessions->state = framework::LoginStates::LoggedIn;
    }

    std::shared_ptr<framework::billing::BillingService> NewBilling() {
        auto billing = std::make_shared<framework::billing::BillingService>(
            sessions, std::make_shared<framework::billing::BillingExceptionHandler>(), nullptr, nullptr,
            std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL));
        made.push_back(billing);
        return billing;
    }

    void RunFrames(std::int64_t frames) { loop.RunFrames(frames); }

    // PreLoad and Load, to their end.
    void Start(framework::billing::BillingService& billing) {
        Await(billing.PreLoadInitAsync());
        Await(billing.LoadInitAsync());
    }

    // Waits for the store's confirmation and answers it.
    void AnswerStore(bool buy) {
        ASSERT_TRUE(RunUntil([] { return services::store::StoreDialog::Current() != nullptr; }, 600))
            << "no store dialog";
        auto* dialog = services::store::StoreDialog::Current();
        if (buy)
            dialog->Buy();
        else
            dialog->Cancel();
    }

    engine::World world{loop};
    std::shared_ptr<FakeSessionProvider> sessions = std::make_shared<FakeSessionProvider>();
    std::shared_ptr<Sondel::Session> session;
    std::vector<std::shared_ptr<framework::billing::BillingService>> made;
    framework::KorvelLogLevel savedLevel = framework::KorvelLog::GetLogLevel();
};

} // namespace testsupport
