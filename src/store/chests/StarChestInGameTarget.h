#pragma once
// The level screen's small star chest. It waits off the screen's edge; when a star is collected it
// slides in, takes the star and slides back out with a little hop.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine
namespace economy {
class ChestService;
class StarChestData;
} // namespace economy

namespace store {

class ChestProgressBar;

class StarChestInGameTarget : public engine::Component, public core::IInjectable {
public:
    static constexpr float kJumpSeconds = 0.25f;

    // Set by the template: `target`'s anchored x is where the chest slides in to.
    engine::ObjectRef<engine::RectTransform> target;
    engine::ObjectRef<engine::RectTransform> chest;
    engine::ObjectRef<ChestProgressBar> progressBar;

    void Construct(core::Optional<economy::ChestService> chestService);
    void InjectFrom(core::DiContainer& container) override;

    engine::Transform* Target() const;
    std::shared_ptr<economy::StarChestData> ChestDataBase() const { return _chestDataBase; }
    void AppearSequence(float duration);
    void Disappear(float duration);
    void UpdateView(double currency, bool isInstant);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    std::shared_ptr<economy::StarChestData> _chestDataBase;
    bool started_ = false;
};

} // namespace store
