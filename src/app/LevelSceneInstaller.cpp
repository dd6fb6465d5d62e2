/*
 * Fills the level scene's container in two steps: first the bindings for the signal bus and the
 * input, star, hint and booster parts, then the play signals, declared on the bus resolved from
 * that container. BuildLevelSceneObjects runs this before it makes the board and the canvas, so
 * those parts find their services and signals ready. The single bindings belong to this container,
 * so each level scene gets its own instances.
 */
#include "app/LevelSceneInstaller.h"

#include "app/BoosterStore.h"

#include "board/BoardSignals.h"
#include "board/IWordDictionary.h"
#include "board/TargetWordDemonstrator.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/KeyboardHandler.h"
#include "boosters/BoosterWallet.h"
#include "boosters/HintButtons.h"
#include "boosters/HintDelivery.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBusInstaller.h"
#include "economy/inventory/InventoryService.h"
#include "foundation/data/DataService.h"
#include "level/LevelService.h"
#include "ui/audio/SoundService.h"
#include "ui/popups/PopupService.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContentFolder.h"
#include "economy/chests/ChestService.h"
#include "store/chests/StarChestSubBoardHandler.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeService.h"

namespace level {

void LevelSceneInstaller::InstallBindings(core::DiContainer& container) {
    // Comes first because the Resolve further down must find this container's own bus; without it,
    // the play signals could land on a parent's bus.
    core::SignalBusInstaller::Install(container);
    // The level drives these through their ports (board/BoardPorts.h).
    container.Bind<board::IInputRecorder, board::InputRecorder>().To<board::InputRecorder>().AsSingle();
    // One instance answers to both types: the level uses the interface, while LevelSceneRoot
    // resolves the class to call Initialize and Dispose. Two separate single bindings could give
    // two objects, with only one of them started.
    container.Bind<board::IKeyboardHandler, board::KeyboardHandler>().To<board::KeyboardHandler>().AsSingle();
    container.Bind<board::ITargetWordDemonstrator, board::TargetWordDemonstrator>()
        .To<board::TargetWordDemonstrator>()
        .AsSingle();
    // The stars of the level in progress; the level scene gives it its parts on the canvas.
    container.Bind<level::IStarChestSubBoard, store::StarChestSubBoardHandler>()
        .To<store::StarChestSubBoardHandler>()
        .AsSingle();
    // Hints and boosters: their purse (also the hint key's), the store path and the hint delivery.
    container.Bind<boosters::IBoosterStore>().To<app::BoosterStore>().AsSingle();
    container.Bind<board::IHintPurse, boosters::BoosterWallet>().To<boosters::BoosterWallet>().AsSingle();
    container.Bind<boosters::HintFlowHandler>().AsSingle();
    // Bound under the class and the interfaces it implements, so a new interface on the class
    // needs no change here.
    container.BindInterfacesAndSelfTo<boosters::HintButtonHandler>().AsSingle();
    container.BindInterfacesAndSelfTo<boosters::HintButtonCreator>().AsSingle();

    auto bus = container.Resolve<core::SignalBus>();
    // OptionalSubscriber lets a signal be fired while nobody listens to it. A new play signal
    // needs its own declaration here before a level part fires it or subscribes to it.
    bus->DeclareSignal<board::HintButtonDisappearSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::HintButtonClickSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::OnHintUsedSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::TWDCompletedSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::LetterDisclosed>().OptionalSubscriber();
    bus->DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::CurrentRowTextChanged>().OptionalSubscriber();
    bus->DeclareSignal<board::InputRefusedSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::GuessSubmittedSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::RewardedHintSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::DeleteButtonClickSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::TextButtonClickSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::EnterButtonClickSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::LetterCountChangeSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::KeyboardStateChangedSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::BoosterActivatedSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::BoosterDeactivatedSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::BoosterCompletedSignal>().OptionalSubscriber();
    bus->DeclareSignal<board::HammerHitButtonClickedSignal>().OptionalSubscriber();
}

} // namespace level
