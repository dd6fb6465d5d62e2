#pragma once
// What the home screens ask of the account side: starting push messaging (the cloud messaging service
// of the leagues and account screens binds it).
namespace screens {

class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    // Registers for push messages and their topics; returns at once.
    virtual void Initialize() = 0;
};

} // namespace screens
