#pragma once
// The stack of live scene containers. Popups are built in the innermost one (the top), so a popup opened
// in the game scene sees the game scene's services and goes away with it.
#include <memory>
#include <vector>

#include "core/di/DiContainer.h"

namespace foundation {

class ContextService {
public:
    // Pushes the container; a container already on the stack only logs "Container already exists!".
    void AddContainer(const std::shared_ptr<core::DiContainer>& container);
    // Pops the top container when the given one is anywhere on the stack (scenes leave in the reverse
    // order of their arrival); otherwise only logs "Container does not exist!".
    void RemoveContainer(const std::shared_ptr<core::DiContainer>& container);
    // The top container, or null when the stack is empty.
    std::shared_ptr<core::DiContainer> GetContainer() const;

    std::size_t Count() const { return containers_.size(); }

private:
    // Held weakly: the stack must not keep a torn-down scene's container (and its services) alive.
    std::vector<std::weak_ptr<core::DiContainer>> containers_;
};

} // namespace foundation
