/*
 * Registers the word service as one shared object that answers to three types, and wraps each
 * service it draws on in an adapter for the port it expects. A small lifecycle object is bound
 * beside it so that the container starts and stops it with the rest.
 */
#include "app/WordServiceBinding.h"

#include "board/IWordDictionary.h"
#include "cloud/content/IDailyController.h"
#include "cloud/IUserController.h"
#include "core/signals/SignalBus.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocalizationService.h"
#include "level/LevelPorts.h"
#include "level/words/WordService.h"
#include "level/words/WordServiceAdapters.h"

namespace foundation {

namespace {
// The word service starts and stops through its own calls; this puts them in the container's order.
class WordServiceLifecycle final : public core::IInitializable, public core::IDisposable {
public:
    using Inject = core::Deps<level::WordService>;
    // Asking for the service here makes the container build it, at the latest, when it creates
    // this object.
    explicit WordServiceLifecycle(std::shared_ptr<level::WordService> service)
        : service_(std::move(service)) {}
    void Initialize() override { service_->Initialize(); }
    void Dispose() override { service_->Dispose(); }

private:
    std::shared_ptr<level::WordService> service_;
};
} // namespace

void WordServiceBinding::Install(core::DiContainer& container) {
    // With AsSingle the method runs once, and a request for any of the three types gets the same
    // object with the same state.
    container.Bind<level::WordService, level::ILevelWords, board::IWordDictionary>()
        .To<level::WordService>()
        .FromMethod([](core::DiContainer& c) {
            // Settings are optional: when none are bound, default ones are used.
            auto settings = c.TryResolve<level::WordService::Settings>();
            return std::make_shared<level::WordService>(
                settings ? *settings : level::WordService::Settings(),
                std::make_shared<level::DataServiceWordProgress>(c.Resolve<DataService>()),
                std::make_shared<level::ConfigsWordConfig>(c.TryResolve<StandardSetupConfigs>()),
                std::make_shared<level::LocalizationWordLocale>(c.Resolve<LocalizationService>(),
                                                                c.Resolve<core::SignalBus>()),
                std::make_shared<level::DailyControllerWords>(c.Resolve<cloud::IDailyController>()),
                std::make_shared<level::UserControllerWordUser>(c.Resolve<cloud::IUserController>()));
        })
        .AsSingle();
    // Bound under the two lifecycle interfaces, which is how the container finds it at start and
    // shutdown. Single again, so the word service is not started or disposed through a second
    // wrapper.
    container.BindInterfacesTo<WordServiceLifecycle, core::IInitializable, core::IDisposable>().AsSingle();
}

} // namespace foundation
