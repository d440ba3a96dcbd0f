/*
 * Gathers the type registration of the game and meta-game folders into a single call, handing the
 * same registry to one function per folder. Each folder keeps its own list of types in its own
 * header and source, so this code knows folders and not individual types.
 */
#include "game/GameTypes.h"

#include "game/brushing/BrushingTypes.h"
#include "game/cameras/CamerasTypes.h"
#include "game/capture/CaptureTypes.h"
#include "game/carousel/CarouselTypes.h"
#include "game/config/ConfigTypes.h"
#include "game/containers/ContainersTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/gamescreen/GameScreenTypes.h"
#include "game/items/ItemsTypes.h"
#include "game/levelcomplete/LevelCompleteTypes.h"
#include "game/levels/LevelsTypes.h"
#include "game/manager/ManagerTypes.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/popups/PopupsTypes.h"
#include "game/pouring/PouringTypes.h"
#include "game/scenes/ScenesTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/shelf/ShelfTypes.h"
#include "game/shop/ShopTypes.h"
#include "game/tutorial/TutorialTypes.h"
#include "metagame/bank/BankTypes.h"
#include "metagame/cosmetics/CosmeticsTypes.h"
#include "metagame/customisation/CustomisationTypes.h"
#include "metagame/prizebox/PrizeBoxTypes.h"
#include "metagame/progression/ProgressionTypes.h"
#include "metagame/progressrewards/ProgressRewardsTypes.h"
#include "metagame/upgrades/UpgradeTypes.h"

// A new folder needs both its include above and a call here; without the call, this function
// leaves its types out of the registry. The calls run unconditionally and return nothing that is
// looked at, so one folder cannot stop the next from registering except by throwing.
void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterConfigTypes(types);
    RegisterScenesTypes(types);
    RegisterLevelsTypes(types);
    RegisterCamerasTypes(types);
    RegisterScreensTypes(types);
    RegisterGameScreenTypes(types);
    RegisterContainersTypes(types);
    RegisterShelfTypes(types);
    RegisterManagerTypes(types);
    RegisterFlowTypes(types);
    RegisterTutorialTypes(types);
    RegisterItemsTypes(types);
    RegisterCarouselTypes(types);
    RegisterMinigamesTypes(types);
    RegisterPouringTypes(types);
    RegisterBrushingTypes(types);
    RegisterPopupsTypes(types);
    // The meta-game's functions live in the QvGameplay namespace, unlike the game's own, and so
    // need the qualifier.
    QvGameplay::RegisterBankTypes(types);
    QvGameplay::RegisterProgressionTypes(types);
    QvGameplay::RegisterUpgradeTypes(types);
    QvGameplay::RegisterCustomisationTypes(types);
    QvGameplay::RegisterCosmeticsTypes(types);
    QvGameplay::RegisterProgressRewardsTypes(types);
    QvGameplay::RegisterPrizeBoxTypes(types);
    RegisterLevelCompleteTypes(types);
    RegisterShopTypes(types);
    RegisterCaptureTypes(types);
}
