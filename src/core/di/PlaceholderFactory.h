#pragma once
// A factory bound in a container (DiContainer::BindFactory): Create(args...) builds a T with its
// injected collaborators plus the given runtime arguments, or takes one from a pool. Derive from it
// to give a factory its own type (class BoardRow::Factory : public core::PlaceholderFactory<BoardRow> {}).
#include <functional>
#include <memory>
#include <utility>

#include "core/di/DiException.h"
#include "core/di/TypeName.h"

namespace core {

template <typename T, typename... Args> class PlaceholderFactory {
public:
    using ValueType = T;
    using Creator = std::function<std::shared_ptr<T>(Args...)>;

    virtual ~PlaceholderFactory() = default;

    virtual std::shared_ptr<T> Create(Args... args) {
        if (!creator_)
            throw DiException("Factory of '" + TypeName<T>() + "' was not bound through a container");
        auto made = creator_(std::forward<Args>(args)...);
        if (!made) throw DiException("Factory of '" + TypeName<T>() + "' made nothing");
        return made;
    }

    // Set by the container when it builds the factory.
    void SetCreator(Creator creator) { creator_ = std::move(creator); }

private:
    Creator creator_;
};

} // namespace core
