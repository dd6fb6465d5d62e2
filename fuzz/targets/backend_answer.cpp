// The backend's answers as the client reads them: login, register and refresh answers, and failure
// answers with their ban details, whatever their numbers.
#include "framework/sondel/Session.h"
#include "framework/sondel/SessionAnswers.h"
#include "FuzzInput.h"

PELLUM_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    auto read = Sondel::detail::ReadLoginAnswer(text);
    // Text that is refused leaves another alternative in the variant, and then there are no bounds
    // to check.
    if (auto* answer = std::get_if<Sondel::detail::LoginAnswer>(&read)) {
        fuzz::Require(answer->accessTokenLifetimeSeconds >= 0 &&
                          answer->accessTokenLifetimeSeconds <= Sondel::detail::kMaxAccessTokenLifetimeSeconds,
                      "the token lifetime is bounded");
        fuzz::Require(!answer->timeSeconds || (*answer->timeSeconds >= 0 &&
                                               *answer->timeSeconds <= Sondel::detail::kMaxBackendSeconds),
                      "the backend time is bounded");
        // The product is thrown away. It is computed so that a sanitizer build can notice an
        // overflow in the step to milliseconds, after the bound has been checked.
        if (answer->timeSeconds) (void)(*answer->timeSeconds * 1000);
    }
    // The same text is read under several statuses, because FromResponse takes the status as well
    // as the body.
    for (long status : {404L, 410L, 460L, 500L}) {
        const auto details = Sondel::Session::FailureDetails::FromResponse(status, text);
        fuzz::Require(details.BannedUntil <= Sondel::DateTimeOffsetMaxValue, "a ban ends by the largest time");
    }
    return 0;
}
