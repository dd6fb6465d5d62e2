/*
 * Reads the words of one month from a Firestore document and holds the last month read.
 * GetMonthWords answers from the held month when year and month match; otherwise Read runs
 * ReadOrThrow, which fetches the document, has Parse turn it into MonthWords and stores the result
 * in the holder. Read turns a failure into a log line and an empty month, so callers get no words
 * rather than an error.
 */
#include "cloud/content/DailyController.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "services/firebase/Firestore.h"

namespace cloud {

std::string DailyController::DocumentName(int year, int month) {
    // The month has no zero padding: March 2026 is "3-2026".
    return std::to_string(month) + "-" + std::to_string(year);
}

MonthWords DailyController::Parse(int year, int month, const core::Json& document) {
    if (!document.is_object()) throw std::runtime_error("the month is not a map of days");
    MonthWords words(year, month);
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& name = it.key();
        std::int32_t day = 0;
        // The whole name has to be a number: "7" and "07" both give 7, while "7a", " 7" and "+7"
        // fail.
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), day);
        if (name.empty() || error != std::errc() || end != name.data() + name.size())
            throw std::runtime_error("the day '" + name + "' is not a whole number");
        // One bad day throws out of Parse, so the whole month is refused, not just that day.
        if (!it->is_object()) throw std::runtime_error("day " + name + " is not a map of words");
        DailyWord daily(day);
        for (auto w = it->begin(); w != it->end(); ++w) {
            // Numbers and booleans are kept as their JSON text, so 5 becomes "5" and true becomes
            // "true".
            if (w->is_string())
                daily.words.emplace_back(w.key(), w->get<std::string>());
            else if (w->is_number() || w->is_boolean())
                daily.words.emplace_back(w.key(), w->dump());
            else
                throw std::runtime_error("day " + name + " has a word that is not text");
        }
        words.dailyWords.push_back(std::move(daily));
    }
    return words;
}

core::Task<MonthWords> DailyController::GetMonthWords(int year, int month,
                                                      core::CancellationToken cancellation) {
    const auto& held = *monthWords_;
    if (held && held->year == year && held->month == month) return core::Tasks::FromResult(*held);
    return Read(monthWords_, year, month, cancellation);
}

core::Task<MonthWords> DailyController::Read(Held monthWords, int year, int month,
                                             core::CancellationToken cancellation) {
    auto read = ReadOrThrow(std::move(monthWords), year, month, std::move(cancellation));
    auto words = co_await core::Tasks::Settle(std::move(read));
    if (words.Succeeded()) co_return std::move(words).Value();
    core::Log::Error("The daily words of " + DocumentName(year, month) +
                     " could not be read: " + words.ErrorText() + "; no words for that month");
    co_return MonthWords(year, month);
}

core::Task<MonthWords> DailyController::ReadOrThrow(Held monthWords, int year, int month,
                                                    core::CancellationToken cancellation) {
    const auto document = services::firebase::FirebaseFirestore::DefaultInstance()
                              .Collection(kCollection)
                              .Document(DocumentName(year, month));
    auto read = document.GetSnapshotAsync(services::firebase::Source::Default);
    auto snapshot = co_await core::Tasks::WithCancellation(std::move(read), cancellation);
    // A missing document gives an empty month that is not held, so the next call asks Firestore
    // again.
    if (!snapshot.Exists()) co_return MonthWords(year, month);
    // Parse comes before the store, so a refused document leaves the held month as it was.
    auto words = Parse(year, month, snapshot.ToDictionary());
    *monthWords = words;
    co_return words;
}

} // namespace cloud
