#pragma once
// The named background retries of cloud reads. The local stand-ins read files that do not come and
// go, so there is nothing to retry yet; the class holds the place of the service.
namespace cloud {

class BackoffCall {};

} // namespace cloud
