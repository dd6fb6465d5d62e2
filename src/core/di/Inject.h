#pragma once
// How a type asks the container for its collaborators.
//
// Constructor injection: declare the list in the type and take the matching parameters first,
// followed by any runtime arguments a factory passes:
//     class LevelService {
//     public:
//         using Inject = core::Deps<SignalBus, IUserController, core::Optional<ITutorial>>;
//         LevelService(std::shared_ptr<SignalBus>, std::shared_ptr<IUserController>,
//         core::Optional<ITutorial>);
//     };
// Method injection: one member function named Construct (not overloaded); its parameter types say
// what to resolve:
//     void Construct(std::shared_ptr<SignalBus> bus, core::Named<Camera, "UICamera"> camera);
//
// Dependency spellings (in a Deps list / as a Construct parameter):
//     X                       / std::shared_ptr<X>                 required; unbound is an error
//     core::Optional<X>       / core::Optional<X>                  null when unbound
//     core::Named<X, "id">    / core::Named<X, "id">               required, bound WithId("id")
//     core::All<X>            / std::vector<std::shared_ptr<X>>    every binding of X (see ResolveAll)
//     core::DiContainer       / std::shared_ptr<core::DiContainer> the container doing the building
// Optional and Named convert to std::shared_ptr<X>, so constructors may take plain shared_ptrs.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/di/TypeName.h"

namespace core {

template <typename... T> struct Deps {};

// A string usable as a template argument: Named<Camera, "UICamera">.
template <std::size_t N> struct FixedString {
    char value[N]{};
    constexpr FixedString(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            value[i] = text[i];
    }
    constexpr std::string_view View() const { return std::string_view(value, N - 1); }
};

// The identifier of a binding. Text, or an enum value (named by its type and number), so that
// WithId(CurrencyID::GemID) and Resolve<X>(CurrencyID::GemID) agree.
class InjectId {
public:
    InjectId() = default;
    InjectId(const char* text) : value_(text) {}
    InjectId(std::string text) : value_(std::move(text)) {}
    InjectId(std::string_view text) : value_(text) {}
    template <typename E>
    requires std::is_enum_v<E> InjectId(E value)
        : value_(TypeName<E>() + "::" + std::to_string(static_cast<long long>(value))) {}

    bool Empty() const { return value_.empty(); }
    const std::string& Value() const { return value_; }
    friend bool operator==(const InjectId&, const InjectId&) = default;

private:
    std::string value_;
};

template <typename T> class Optional {
public:
    Optional() = default;
    explicit Optional(std::shared_ptr<T> ptr) : ptr_(std::move(ptr)) {}

    explicit operator bool() const { return ptr_ != nullptr; }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    T* get() const { return ptr_.get(); }
    const std::shared_ptr<T>& Ptr() const { return ptr_; }
    operator std::shared_ptr<T>() const { return ptr_; }

private:
    std::shared_ptr<T> ptr_;
};

template <typename T, FixedString Id> class Named {
public:
    static constexpr std::string_view IdText() { return Id.View(); }

    Named() = default;
    explicit Named(std::shared_ptr<T> ptr) : ptr_(std::move(ptr)) {}

    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    T* get() const { return ptr_.get(); }
    const std::shared_ptr<T>& Ptr() const { return ptr_; }
    operator std::shared_ptr<T>() const { return ptr_; }

private:
    std::shared_ptr<T> ptr_;
};

// In a Deps list: every binding of T, as std::vector<std::shared_ptr<T>>.
template <typename T> struct All {};

} // namespace core
