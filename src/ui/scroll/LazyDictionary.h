#pragma once
// Dictionaries filled on first read: each key has a constructor that makes its value when it is first
// asked for. LazyDictionary (reference values) calls it again while the value it gave is empty;
// LazyValueDictionary (value types) calls it exactly once.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace engine {
class Texture2D;
}

namespace ui {

template <typename TKey, typename TValue> class LazyDictionaryBase {
public:
    virtual ~LazyDictionaryBase() = default;
    virtual TValue GetValue(const TKey& key) = 0;
    // Any failure comes back as "Failed returning item for key {0}." carrying the cause.
    TValue operator[](const TKey& key) {
        try {
            return GetValue(key);
        } catch (const std::exception& e) {
            std::throw_with_nested(std::runtime_error(fmt::format("Failed returning item for key {0}.", key)));
        }
    }
};

// Values are shared pointers; an empty one counts as not made yet.
template <typename TKey, typename TValue>
class LazyDictionary : public LazyDictionaryBase<TKey, std::shared_ptr<TValue>> {
public:
    using Constructor = std::function<std::shared_ptr<TValue>()>;

    void Add(const TKey& key, Constructor constructor) {
        if (!constructor) throw std::invalid_argument("Value cannot be null. (Parameter 'constructor')");
        if (entries_.count(key)) throw std::invalid_argument("An item with the same key has already been added.");
        entries_.emplace(key, Entry{std::move(constructor), nullptr});
    }
    std::shared_ptr<TValue> GetValue(const TKey& key) override {
        auto it = entries_.find(key);
        if (it == entries_.end()) throw std::out_of_range("The given key was not present in the dictionary.");
        if (!it->second.value) it->second.value = it->second.constructor();
        return it->second.value;
    }
    bool ContainsKey(const TKey& key) const { return entries_.count(key) > 0; }

private:
    struct Entry {
        Constructor constructor;
        std::shared_ptr<TValue> value;
    };
    std::map<TKey, Entry> entries_;
};

template <typename TKey, typename TValue> class LazyValueDictionary : public LazyDictionaryBase<TKey, TValue> {
public:
    using Constructor = std::function<TValue()>;

    void Add(const TKey& key, Constructor constructor) {
        if (!constructor) throw std::invalid_argument(fmt::format("Constructor of {0} is null.", key));
        if (entries_.count(key)) throw std::invalid_argument("An item with the same key has already been added.");
        entries_.emplace(key, Entry{std::move(constructor), std::nullopt});
    }
    TValue GetValue(const TKey& key) override {
        auto it = entries_.find(key);
        if (it == entries_.end()) throw std::out_of_range("The given key was not present in the dictionary.");
        if (!it->second.value) it->second.value = it->second.constructor();
        return *it->second.value;
    }

private:
    struct Entry {
        Constructor constructor;
        std::optional<TValue> value;
    };
    std::map<TKey, Entry> entries_;
};

// Image textures by name, made when first shown.
class LazyTexture2DCache : public LazyDictionary<std::string, engine::Texture2D> {};

} // namespace ui
