#pragma once
// What the Facebook and Google providers tell the authentication service: a credential was built,
// or it already belongs to another account.
#include <functional>

#include "services/firebase/Auth.h"

namespace cloud {

struct CredentialHooks {
    std::function<void(const services::firebase::Credential&)> onCredentialSuccessfull;
    std::function<void()> onCredentialExist;
};

} // namespace cloud
