#pragma once
// Signing in with, or linking, a social provider's credential, and unlinking the provider again: the
// Facebook and Google providers share these.
#include <string>

#include "cloud/auth/AuthSupport.h"
#include "cloud/auth/CredentialHooks.h"
#include "core/log/Log.h"
#include "core/tasks/Task.h"
#include "services/firebase/Auth.h"

namespace cloud {

enum class CredentialUse { SignIn, Link };

// Signs in with, or links, the credential. A failure is answered here (a credential that already
// belongs to another account goes through the hook first) and reported as a crash unless canceled;
// success is left to the caller, which answers with what it needs.
core::Task<UserCallOutcome> UseCredential(CredentialUse use, services::firebase::Credential credential,
                                          CredentialHooks hooks, OnceAnswer answer);

// Logs the account after a credential sign-in; its e-mail address stays out of the log.
void LogUserGet(const services::firebase::FirebaseAuthUser& user);

// Unlinks the provider from the signed-in user; a failure is only logged, at the given severity.
core::Task<void> UnlinkProvider(services::firebase::FirebaseAuth& auth, std::string providerId,
                                core::LogSeverity severity);

} // namespace cloud
