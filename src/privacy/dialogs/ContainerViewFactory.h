#pragma once
// Makes a view from its template: the container's world builds the template as a new screen object,
// the view component gets its collaborators through Construct, and the view is handed out as its
// interface.
#include <memory>
#include <stdexcept>
#include <string>

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace framework::privacy {

template <typename TView, typename TInterface> class ContainerViewFactory {
public:
    ContainerViewFactory(std::shared_ptr<core::DiContainer> container, engine::TemplateBuilder templateBuilder,
                         std::string rootName)
        : container_(std::move(container)), template_(std::move(templateBuilder)), rootName_(std::move(rootName)) {}
    virtual ~ContainerViewFactory() = default;

    TInterface* Create() {
        auto container = container_.lock();
        if (!container || !template_) throw std::logic_error("The dialog has no template to be made from");
        TView* view = nullptr;
        engine::World::Current().Instantiate(
            template_, nullptr,
            [&](engine::GameObject& root) {
                view = root.GetComponentInChildren<TView>(true);
                if (view) container->Inject(*view);
            },
            rootName_);
        if (!view) throw std::logic_error("The dialog's template has no view");
        return view;
    }

private:
    // The container owns the factory: held weakly so that the two do not keep each other.
    std::weak_ptr<core::DiContainer> container_;
    engine::TemplateBuilder template_;
    std::string rootName_;
};

} // namespace framework::privacy
