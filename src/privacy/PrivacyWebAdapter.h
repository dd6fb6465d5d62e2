#pragma once
// Opens the parent firm's privacy web page for a login session (see Sondel::PrivacyWeb: the access
// token travels in the address's fragment and the address is never logged).
#include <memory>
#include <optional>
#include <string>

#include "framework/session/ISessionAdapter.h"
#include "privacy/sdk/PrivacyWeb.h"

namespace framework::privacy {

class IPrivacyWebAdapter {
public:
    virtual ~IPrivacyWebAdapter() = default;
    // Whether a browser could be started.
    virtual bool Open(const ISessionAdapter& session, const std::string& locale,
                      const std::optional<Sondel::PrivacyWeb::Arguments>& args) = 0;
    virtual bool OpenCustom(const ISessionAdapter& session, const std::string& locale, const std::string& baseUrl,
                            const std::optional<Sondel::PrivacyWeb::Arguments>& args) = 0;
};

class PrivacyWebAdapter final : public IPrivacyWebAdapter {
public:
    bool Open(const ISessionAdapter& session, const std::string& locale,
              const std::optional<Sondel::PrivacyWeb::Arguments>& args) override;
    bool OpenCustom(const ISessionAdapter& session, const std::string& locale, const std::string& baseUrl,
                    const std::optional<Sondel::PrivacyWeb::Arguments>& args) override;
};

} // namespace framework::privacy
