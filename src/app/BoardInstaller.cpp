/*
 * Fills the container so that the board can be resolved from it. The scene data and the tile pool
 * are shared as ready instances: the pool is built first from the scene's cell template, then
 * handed with the scene to the row factory, so both draw on the same cells. The theme, handler,
 * analytics and ads classes are bound as singles.
 */
#include "app/BoardInstaller.h"

#include "board/BoardTheme.h"
#include "board/BoardTilePool.h"
#include "board/DefaultBoardHandler.h"
#include "core/di/DiContainer.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/root/ContentFolder.h"
#include "level/BoardAdsHandler.h"
#include "level/BoardAnalytics.h"
#include "level/LevelPorts.h"
#include "level/LevelService.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeService.h"

namespace board {

void BoardInstaller::Install(core::DiContainer& container, std::shared_ptr<BoardScene> scene,
                             engine::Transform& poolHolder) {
    container.Bind<BoardScene>().FromInstance(scene);
    auto cellTemplate = scene->cellTemplate;
    // The lambda holds its own copy of the cell template, so it does not need the scene object to
    // make tiles.
    auto pool = std::make_shared<BoardTilePool>(
        poolHolder, [cellTemplate](engine::Transform& parent) -> BoardTile& { return cellTemplate(parent); });
    container.Bind<BoardTilePool>().FromInstance(pool);
    container.Bind<BoardRowFactory>().FromInstance(std::make_shared<BoardRowFactory>(scene, pool));
    container.Bind<BoardTheme>().AsSingle();
    container.Bind<IBoardHandler, DefaultBoardHandler>().To<DefaultBoardHandler>().AsSingle();
    // Made and started with the level scene's container, stopped with it: nothing else resolves them.
    container.BindInterfacesAndSelfTo<BoardAnalytics>().AsSingle();
    container.BindInterfacesAndSelfTo<BoardAdsHandler>().AsSingle();
}

} // namespace board
