// The dictionary trie against a std::unordered_set<std::u16string> of the same words, side by side in
// one run: lookup time per word (half found, half not) and heap bytes held, for 1k to 300k random words
// and for the shipped English dictionary.
// Counters: trie_ns and set_ns per lookup and their ratio; trie_bytes and set_bytes and mem_ratio.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/loop/FrameLoop.h"
#include "level/words/Trie.h"
#include "level/words/WordData.h"

// Heap bytes in use in this process, as the allocator hands them out (usable sizes).
namespace {
std::atomic<long long> heapBytes{0};
}

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    heapBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    heapBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// Five-letter words over a 26-letter alphabet, distinct and repeatable from the seed.
std::vector<std::u16string> MakeWords(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter(0, 25);
    std::unordered_set<std::u16string> seen;
    std::vector<std::u16string> words;
    words.reserve(count);
    while (words.size() < count) {
        std::u16string w(5, u'A');
        for (auto& c : w)
            c = static_cast<char16_t>(u'A' + letter(random));
        if (seen.insert(w).second) words.push_back(std::move(w));
    }
    return words;
}

template <typename Build> long long HeapBytesOf(Build build) {
    const long long before = heapBytes.load();
    build();
    return heapBytes.load() - before;
}

// Queries: every other one a dictionary word, the rest other words (a few of them words too).
std::vector<std::u16string> MakeQueries(const std::vector<std::u16string>& words,
                                        const std::vector<std::u16string>& others) {
    std::vector<std::u16string> queries;
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<std::size_t> pickOther(0, others.size() - 1);
    for (int i = 0; i < 8192; ++i)
        queries.push_back(i % 2 == 0 ? words[pick(random)] : others[pickOther(random)]);
    return queries;
}

void CompareWithHashSet(benchmark::State& state, const std::vector<std::u16string>& words,
                        const std::vector<std::u16string>& queries) {
    engine::FrameLoop loop;
    auto trie = std::make_unique<level::Trie>();
    std::unordered_set<std::u16string> set;
    const long long trieBytes = HeapBytesOf([&] {
        trie->InsertRange(words);
        loop.RunFrames(3);
    });
    const long long setBytes = HeapBytesOf([&] { set.insert(words.begin(), words.end()); });

    std::chrono::nanoseconds trieTime{0};
    std::chrono::nanoseconds setTime{0};
    std::size_t lookups = 0;
    std::size_t found = 0;
    constexpr std::size_t kBatch = 1024;
    std::size_t at = 0;
    for (auto _ : state) {
        const std::size_t begin = at;
        at = (at + kBatch) % queries.size();
        const auto t0 = std::chrono::steady_clock::now();
        for (std::size_t i = begin; i < begin + kBatch; ++i)
            found += trie->Search(queries[i]) ? 1 : 0;
        const auto t1 = std::chrono::steady_clock::now();
        for (std::size_t i = begin; i < begin + kBatch; ++i)
            found -= set.contains(queries[i]) ? 1 : 0;
        const auto t2 = std::chrono::steady_clock::now();
        trieTime += t1 - t0;
        setTime += t2 - t1;
        lookups += kBatch;
    }
    if (found != 0) state.SkipWithError("the trie and the set disagree");
    const double trieNs = static_cast<double>(trieTime.count()) / static_cast<double>(lookups);
    const double setNs = static_cast<double>(setTime.count()) / static_cast<double>(lookups);
    state.counters["trie_ns"] = trieNs;
    state.counters["set_ns"] = setNs;
    state.counters["ratio"] = trieNs / setNs;
    state.counters["trie_bytes"] = static_cast<double>(trieBytes);
    state.counters["set_bytes"] = static_cast<double>(setBytes);
    state.counters["mem_ratio"] = static_cast<double>(trieBytes) / static_cast<double>(setBytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(lookups * 2));
}

void BM_DictionaryVsHashSet(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto words = MakeWords(count, 7);
    CompareWithHashSet(state, words, MakeQueries(words, MakeWords(std::min<std::size_t>(count, 100000), 99)));
}
BENCHMARK(BM_DictionaryVsHashSet)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(300000);

// The shipped English dictionary, asked for its own words and for random five-letter words.
void BM_EnglishDictionaryVsHashSet(benchmark::State& state) {
    const auto data = level::LoadWordData(std::filesystem::path(PELLUM_CONTENT_DIR) / "words" / "en.json");
    if (!data || data->dictionary.empty()) {
        state.SkipWithError("no English word data");
        return;
    }
    CompareWithHashSet(state, data->dictionary, MakeQueries(data->dictionary, MakeWords(10000, 99)));
}
BENCHMARK(BM_EnglishDictionaryVsHashSet);

} // namespace
