// Building the dictionary trie of a large word list and checking guesses against it.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "level/words/Trie.h"

namespace {

// Five-letter words over a 26-letter alphabet, repeatable from the seed.
std::vector<std::u16string> MakeWords(std::size_t count, unsigned seed = 7) {
    std::mt19937 random(seed);
    // Both ends of the range are inclusive, so 0 gives 'A' and 25 gives 'Z'.
    std::uniform_int_distribution<int> letter(0, 25);
    std::vector<std::u16string> words;
    words.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::u16string w(5, u'A');
        for (auto& c : w)
            c = static_cast<char16_t>(u'A' + letter(random));
        words.push_back(std::move(w));
    }
    return words;
}

void BM_TrieBuild(benchmark::State& state) {
    const auto words = MakeWords(static_cast<std::size_t>(state.range(0)));
    engine::FrameLoop loop;
    for (auto _ : state) {
        // A new trie for each iteration makes every pass insert into an empty one; its destruction
        // is timed as well.
        level::Trie trie;
        trie.InsertRange(words);
        loop.RunFrames(2);
        benchmark::DoNotOptimize(trie.Search(words.back()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TrieBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TrieSearch(benchmark::State& state) {
    const auto words = MakeWords(static_cast<std::size_t>(state.range(0)));
    // Seed 99 instead of the default 7 gives a different sequence. With 26^5 = 11,881,376 possible
    // words, few of these 1000 are also in the list.
    const auto misses = MakeWords(1000, 99);
    engine::FrameLoop loop;
    level::Trie trie;
    trie.InsertRange(words);
    loop.RunFrames(2);
    std::size_t i = 0;
    for (auto _ : state) {
        // The two lists wrap independently: with 10000 words, i = 1000 reads words[1000] but
        // misses[0].
        benchmark::DoNotOptimize(trie.Search(words[i % words.size()]));
        benchmark::DoNotOptimize(trie.Search(misses[i % misses.size()]));
        ++i;
    }
    // Each iteration makes two searches, one from each list, so the rate is per search.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TrieSearch)->Arg(10000)->Arg(100000);

} // namespace
