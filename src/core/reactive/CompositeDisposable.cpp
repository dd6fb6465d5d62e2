#include "core/reactive/CompositeDisposable.h"

#include <utility>

namespace core {

void CompositeDisposable::Add(std::shared_ptr<IDisposable> item) {
    if (!item) return;
    if (disposed_) {
        item->Dispose();
        return;
    }
    items_.push_back(std::move(item));
}

void CompositeDisposable::Clear() {
    // Taken out first: an item's Dispose may add to or clear this composite.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items)
        item->Dispose();
}

void CompositeDisposable::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    Clear();
}

} // namespace core
