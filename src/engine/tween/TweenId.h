#pragma once
// What a tween is known by. An id is an object (compared by identity), a text or a number; a target is
// the object the tween animates: it is an id too, and when it can tell that it has been destroyed the
// tween ends quietly instead of writing to it.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

namespace detail {
// The address of the whole object, so that a pointer to any of its bases names the same object.
template <typename T> const void* ObjectIdentity(const T* p) {
    if constexpr (std::is_polymorphic_v<T>)
        return p ? dynamic_cast<const void*>(p) : nullptr;
    else
        return static_cast<const void*>(p);
}
template <typename T> struct IsSharedPtr : std::false_type {};
template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
} // namespace detail

class TweenId {
public:
    TweenId() = default;
    TweenId(std::nullptr_t) {}
    TweenId(int id) : value_(id) {}
    TweenId(std::string id) : value_(std::move(id)) {}
    TweenId(std::string_view id) : value_(std::string(id)) {}
    TweenId(const char* id) : value_(std::string(id ? id : "")) {}
    template <typename T> TweenId(const T* object) {
        if (object) value_ = detail::ObjectIdentity(object);
    }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    // The object's identity, or null when the id is not an object.
    const void* Object() const {
        auto p = std::get_if<const void*>(&value_);
        return p ? *p : nullptr;
    }
    bool operator==(const TweenId& other) const = default;

private:
    std::variant<std::monostate, const void*, std::string, int> value_;
};

class TweenTarget {
public:
    TweenTarget() = default;
    // Scene objects (anything with weak_from_this() and IsDestroyed()) report their destruction;
    // other objects are only an identity.
    template <typename T> TweenTarget(T* object) : identity_(detail::ObjectIdentity<T>(object)) {
        if constexpr (requires(const T& t) {
                          t.weak_from_this();
                          { t.IsDestroyed() } -> std::convertible_to<bool>;
                      }) {
            if (object) {
                auto weak = object->weak_from_this();
                if (!weak.expired()) {
                    alive_ = [weak] {
                        auto strong = weak.lock();
                        return strong && !strong->IsDestroyed();
                    };
                }
            }
        }
    }
    template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, TweenTarget> && !std::is_pointer_v<T> &&
             !detail::IsSharedPtr<std::remove_cv_t<T>>::value) TweenTarget(T& object)
        : TweenTarget(&object) {}
    // A shared object lives as long as someone holds it; the tween holds it only weakly.
    template <typename T>
    TweenTarget(const std::shared_ptr<T>& object)
        : identity_(detail::ObjectIdentity<T>(object.get())), alive_(SharedAlive(std::weak_ptr<T>(object))) {}
    // An identity with a liveness test of the caller's.
    TweenTarget(const void* identity, std::function<bool()> alive)
        : identity_(identity), alive_(std::move(alive)) {}

    const void* Identity() const { return identity_; }
    bool IsAlive() const { return !alive_ || alive_(); }
    bool HasLivenessCheck() const { return static_cast<bool>(alive_); }

private:
    template <typename T> static std::function<bool()> SharedAlive(std::weak_ptr<T> weak) {
        return [weak = std::move(weak)] {
            auto strong = weak.lock();
            if constexpr (requires(const T& t) {
                              { t.IsDestroyed() } -> std::convertible_to<bool>;
                          })
                return strong && !strong->IsDestroyed();
            else
                return strong != nullptr;
        };
    }

    const void* identity_ = nullptr;
    std::function<bool()> alive_;
};

} // namespace engine
