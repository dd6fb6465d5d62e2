#pragma once
// Stateless helpers over the caller's lists, sequences and dictionaries. "Absent" results are the
// element type's empty value (T{}): no object for pointers, zero for numbers, the zero vector.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "foundation/utils/SeededRandom.h"

namespace foundation {

template <typename R> using RangeValue = std::remove_cvref_t<std::ranges::range_value_t<R>>;

// Fisher-Yates from the end with a fresh generator: the order depends only on the seed and the list.
template <std::ranges::random_access_range R> void Shuffle(R&& list, std::int32_t seed) {
    SeededRandom random(seed);
    auto first = std::ranges::begin(list);
    auto n = static_cast<std::int32_t>(std::ranges::distance(list));
    while (n > 1) {
        const std::int32_t k = random.NextInt(n);
        --n;
        if (k != n) std::ranges::iter_swap(first + k, first + n);
    }
}

namespace detail {
inline std::size_t RandomBelow(std::size_t count) {
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

// Positions of the elements that pass, in order.
template <typename R, typename P> auto Passing(const R& sequence, P& predicate) {
    std::vector<std::ranges::iterator_t<const R>> passing;
    for (auto it = std::ranges::begin(sequence); it != std::ranges::end(sequence); ++it)
        if (predicate(*it)) passing.push_back(it);
    return passing;
}
} // namespace detail

template <std::ranges::forward_range R> RangeValue<R> GetRandom(const R& sequence) {
    if constexpr (std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>) {
        const auto count = static_cast<std::size_t>(std::ranges::size(sequence));
        if (count == 0) return RangeValue<R>{};
        return std::ranges::begin(sequence)[static_cast<std::ptrdiff_t>(detail::RandomBelow(count))];
    } else {
        const auto count = static_cast<std::size_t>(std::ranges::distance(sequence));
        if (count == 0) return RangeValue<R>{};
        return *std::ranges::next(std::ranges::begin(sequence),
                                  static_cast<std::ptrdiff_t>(detail::RandomBelow(count)));
    }
}

template <std::ranges::forward_range R, typename P>
requires std::predicate < P&, const RangeValue<R>
& > RangeValue<R> GetRandom(const R& sequence, P predicate) {
    const auto passing = detail::Passing(sequence, predicate);
    if (passing.empty()) return RangeValue<R>{};
    return *passing[detail::RandomBelow(passing.size())];
}

// Up to `trials` draws, stopping at the first element `chosen` does not hold; the last draw otherwise.
template <std::ranges::forward_range R, std::ranges::input_range C>
RangeValue<R> GetRandomDistinct(const R& sequence, const C& chosen, int trials) {
    if (std::ranges::empty(sequence) || trials < 1) return RangeValue<R>{};
    RangeValue<R> item{};
    for (int i = 0; i < trials; ++i) {
        item = GetRandom(sequence);
        if (std::ranges::find(chosen, item) == std::ranges::end(chosen)) break;
    }
    return item;
}

// Index of the first element equal to a random passing element, or -1.
template <std::ranges::forward_range R, typename P>
requires std::predicate < P&, const RangeValue<R>
& > int GetRandomIndex(const R& sequence, P predicate) {
    const auto passing = detail::Passing(sequence, predicate);
    if (passing.empty()) return -1;
    const auto pick = passing[detail::RandomBelow(passing.size())];
    int index = 0;
    for (auto it = std::ranges::begin(sequence); it != std::ranges::end(sequence); ++it, ++index)
        if (*it == *pick) return index;
    return -1;
}

// Index picked by weight: a draw r in 0..total, the first index whose running sum reaches r.
int GetPriorityRandomIndex(const std::vector<int>& weights);

namespace detail {
template <typename R, typename It, typename W>
RangeValue<R> PickByWeight(const std::vector<It>& items, W& weight) {
    std::vector<int> weights;
    weights.reserve(items.size());
    for (const auto& it : items)
        weights.push_back(static_cast<int>(weight(*it)));
    const int index = GetPriorityRandomIndex(weights);
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return RangeValue<R>{};
    return *items[static_cast<std::size_t>(index)];
}
} // namespace detail

template <std::ranges::forward_range R, typename W>
requires std::invocable < W&, const RangeValue<R>
& > RangeValue<R> GetRandomPriority(const R& sequence, W weight) {
    auto all = [](const auto&) { return true; };
    return detail::PickByWeight<R>(detail::Passing(sequence, all), weight);
}

template <std::ranges::forward_range R, typename P, typename W>
requires std::predicate < P&, const RangeValue<R>
& > &&std::invocable<W&, const RangeValue<R>&> RangeValue<R> GetRandomPriority(const R& sequence, P predicate,
                                                                               W weight) {
    return detail::PickByWeight<R>(detail::Passing(sequence, predicate), weight);
}

template <std::ranges::forward_range R, typename T>
RangeValue<R> GetNext(const R& source, const T& current, bool loop) {
    auto first = std::ranges::begin(source);
    auto last = std::ranges::end(source);
    auto it = std::ranges::find(source, current);
    if (it == last) return RangeValue<R>{};
    auto next = std::next(it);
    if (next != last) return *next;
    return loop ? RangeValue<R>(*first) : RangeValue<R>{};
}

template <std::ranges::forward_range R, typename T>
RangeValue<R> GetPrevious(const R& source, const T& current, bool loop) {
    auto first = std::ranges::begin(source);
    auto last = std::ranges::end(source);
    if (first == last) return RangeValue<R>{};
    auto it = std::ranges::find(source, current);
    if (it == first) {
        if (!loop) return RangeValue<R>{};
        auto back = first;
        for (auto scan = first; scan != last; ++scan)
            back = scan;
        return *back;
    }
    // The element before the first occurrence; with `current` missing, the last element of all.
    auto before = first;
    for (auto scan = first; scan != it; ++scan)
        before = scan;
    return *before;
}

template <typename M, typename K, typename V>
requires requires(const M& m, const K& k) {
    m.find(k);
}
typename M::mapped_type
GetValueOrDefault(const M& dictionary, const K& key,
                  V&& defaultValue) requires std::convertible_to<V, typename M::mapped_type> {
    auto it = dictionary.find(key);
    return it != dictionary.end() ? it->second : typename M::mapped_type(std::forward<V>(defaultValue));
}

// The default is computed only when the key is missing.
template <typename M, typename K, typename F>
requires requires(const M& m, const K& k) {
    m.find(k);
}
typename M::mapped_type
    GetValueOrDefault(const M& dictionary, const K& key,
                      F&& makeDefault) requires(!std::convertible_to<F, typename M::mapped_type>) &&
    std::invocable<F&> {
    auto it = dictionary.find(key);
    return it != dictionary.end() ? it->second : typename M::mapped_type(makeDefault());
}

template <typename M, typename K> void IncrementBy(M& dictionary, const K& key, int increment) {
    auto it = dictionary.find(key);
    if (it == dictionary.end())
        dictionary.emplace(key, increment);
    else
        it->second += increment;
}

// Moves one element to `newIndex` (counted in the list without it). Both indices are checked
// before anything moves, so a bad index never loses the element.
template <typename T, typename A> void Move(std::vector<T, A>& list, int oldIndex, int newIndex) {
    if (oldIndex < 0 || static_cast<std::size_t>(oldIndex) >= list.size())
        throw std::out_of_range("Move: argument 'oldIndex' is outside the list");
    if (newIndex < 0 || static_cast<std::size_t>(newIndex) > list.size() - 1)
        throw std::out_of_range("Move: argument 'newIndex' is outside the list");
    T item = std::move(list[static_cast<std::size_t>(oldIndex)]);
    list.erase(list.begin() + oldIndex);
    list.insert(list.begin() + newIndex, std::move(item));
}

template <std::ranges::input_range R> std::vector<RangeValue<R>> RemoveDuplicates(const R& sequence) {
    std::vector<RangeValue<R>> result;
    for (const auto& item : sequence)
        if (std::ranges::find(result, item) == result.end()) result.push_back(item);
    return result;
}

template <std::ranges::input_range R> std::vector<RangeValue<R>> TakeLast(const R& sequence, int n) {
    std::vector<RangeValue<R>> all(std::ranges::begin(sequence), std::ranges::end(sequence));
    if (n <= 0) return {};
    const std::size_t skip =
        all.size() > static_cast<std::size_t>(n) ? all.size() - static_cast<std::size_t>(n) : 0;
    return std::vector<RangeValue<R>>(
        std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(skip)),
        std::make_move_iterator(all.end()));
}

// Single-precision mean, summed in order; 0 for an empty sequence.
template <std::ranges::input_range R>
requires std::same_as < RangeValue<R>,
int > || std::same_as<RangeValue<R>, float> float Average(const R& sequence) {
    float sum = 0;
    int count = 0;
    for (const auto& v : sequence) {
        sum += static_cast<float>(v);
        ++count;
    }
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

// Each value from the engine's closed float range. Throws std::length_error for a negative length.
std::vector<float> RandomFloatSequence(int length, float minVal, float maxVal);
// Each value from the engine's half-open integer range. Throws std::length_error for a negative length.
std::vector<int> RandomIntSequence(int length, int minVal, int maxVal);

} // namespace foundation
