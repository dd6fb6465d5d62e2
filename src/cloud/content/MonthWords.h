#pragma once
// The daily words of one month: for each day (from 0) one word per language.
#include <cstdint>
#include <string>
#include <vector>

namespace cloud {

struct LanguageWord {
    LanguageWord() = default;
    LanguageWord(std::string language, std::string word)
        : language(std::move(language)), word(std::move(word)) {}
    std::string language;
    std::string word;
};

struct DailyWord {
    DailyWord() = default;
    explicit DailyWord(std::int32_t day) : day(day) {}
    std::int32_t day = 0;
    std::vector<LanguageWord> words;
};

struct MonthWords {
    MonthWords() = default;
    MonthWords(std::int32_t year, std::int32_t month) : year(year), month(month) {}
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::vector<DailyWord> dailyWords;
};

} // namespace cloud
