#pragma once
// The store's own purchase confirmation, drawn above the game: the product, its price and Buy and
// Cancel. One at a time; a new one replaces the old, which answers as cancelled, and a dialog that is
// destroyed any other way (its scene went) answers as cancelled too.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace services::store {

class StoreDialog : public engine::Component {
public:
    // true: the player confirmed.
    using Answer = std::function<void(bool)>;

    static StoreDialog& Open(const std::string& productTitle, const std::string& price, Answer answer);
    static StoreDialog* Current();

    void Buy();
    void Cancel();

protected:
    void OnDestroy() override;

private:
    void Finish(bool confirmed);
    Answer answer_;
};

} // namespace services::store
