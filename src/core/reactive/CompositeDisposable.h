#pragma once
// Holds disposables and disposes them together, in the order they were added. Once disposed, anything
// added is disposed at once, so a late subscription cannot outlive its owner.
#include <cstddef>
#include <memory>
#include <vector>

#include "core/IDisposable.h"

namespace core {

class CompositeDisposable : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(std::shared_ptr<IDisposable> item);
    // Disposes every item and forgets them; the composite stays usable.
    void Clear();
    // Disposes every item; from now on Add disposes at once.
    void Dispose() override;

    std::size_t Count() const { return items_.size(); }
    bool IsDisposed() const { return disposed_; }

private:
    std::vector<std::shared_ptr<IDisposable>> items_;
    bool disposed_ = false;
};

} // namespace core
