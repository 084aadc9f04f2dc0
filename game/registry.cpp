/*
 * Fills an engine registry with the game's controller classes: the shared state and room loader,
 * the rooms, the screens and the hints. Each step calls a class's static Describe() and hands the
 * description it builds straight to registry.Add, so nothing is kept here between calls.
 * Descriptions carry handler names as strings, such as OnMove or OnGetItem9, and a button's
 * onClick names its handler the same way.
 */
#include "game/registry.h"

#include "engine/data/Registry.h"
#include "game/core/AdMobManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"
#include "game/inventory/About.h"
#include "game/inventory/Item.h"
#include "game/navigation/Move.h"
#include "game/navigation/MoveMethod.h"
#include "game/rooms/Back_shelfManager.h"
#include "game/rooms/Item10Manager.h"
#include "game/rooms/Item13Manager.h"
#include "game/rooms/Piyo2Manager.h"
#include "game/rooms/Room10Manager.h"
#include "game/rooms/Room1Manager.h"
#include "game/rooms/Room1_tableManager.h"
#include "game/rooms/Room2Manager.h"
#include "game/rooms/Room2_shelf1Manager.h"
#include "game/rooms/Room2_shelf2Manager.h"
#include "game/rooms/Room3Manager.h"
#include "game/rooms/Room3_unManager.h"
#include "game/rooms/Room4Manager.h"
#include "game/rooms/Room4_clockManager.h"
#include "game/rooms/Room4_lampManager.h"
#include "game/rooms/Room5_1Manager.h"
#include "game/rooms/Room5_2Manager.h"
#include "game/rooms/Room6Manager.h"
#include "game/rooms/Room6_entranceManager.h"
#include "game/rooms/Room7Manager.h"
#include "game/rooms/Room7_ceilingManager.h"
#include "game/rooms/Room7_lockerManager.h"
#include "game/rooms/Room8Manager.h"
#include "game/rooms/Room9Manager.h"
#include "game/rooms/Room9_poolManager.h"
#include "game/rooms/Veranda1Manager.h"
#include "game/rooms/Veranda2Manager.h"
#include "game/rooms/Veranda2_stoneboxMAnager.h"
#include "game/rooms/Water_animationManager.h"
#include "game/screens/EndManager.h"
#include "game/screens/ExitManager.h"
#include "game/screens/HintManager.h"
#include "game/screens/HintbuttonManager.h"
#include "game/screens/NextHints.h"
#include "game/screens/Opening2SceneManager.h"
#include "game/screens/Opening_animationManager.h"
#include "game/screens/PlaceStrip.h"
#include "game/screens/Splash.h"
#include "game/screens/SystemWindow.h"
#include "game/screens/TitleManager.h"

namespace game {

// Describe is static, so no controller object has to exist when this runs. A new controller class
// needs its header included above and one Add line here.
void RegisterGameClasses(engine::Registry& registry) {
    registry.Add(Global::Describe());
    registry.Add(AudioManager::Describe());
    registry.Add(Move::Describe());
    registry.Add(Item::Describe());
    registry.Add(About::Describe());
    // One row of the arrow table becomes one handler, so a new doorway is a new row there and
    // needs no line here. The handlers keep references to the rows, which stay valid because the
    // table is a static const vector. Gates read Global::instance only when an arrow is tapped or
    // its sparkle is tested, not during registration.
    registry.Add(MoveMethod::Describe());
    registry.Add(Room1Manager::Describe());
    registry.Add(Room1_tableManager::Describe());
    registry.Add(Room2Manager::Describe());
    registry.Add(Room2_shelf1Manager::Describe());
    registry.Add(Room2_shelf2Manager::Describe());
    registry.Add(Room3Manager::Describe());
    registry.Add(Room3_unManager::Describe());
    registry.Add(Room4Manager::Describe());
    registry.Add(Room4_clockManager::Describe());
    registry.Add(Room4_lampManager::Describe());
    registry.Add(Room5_1Manager::Describe());
    registry.Add(Room5_2Manager::Describe());
    registry.Add(Room6Manager::Describe());
    registry.Add(Room6_entranceManager::Describe());
    registry.Add(Veranda1Manager::Describe());
    registry.Add(Veranda2Manager::Describe());
    // The capital A belongs to both the class name and the header's file name, so a case-sensitive
    // file system needs the include spelled this way too.
    registry.Add(Veranda2_stoneboxMAnager::Describe());
    registry.Add(Water_animationManager::Describe());
    registry.Add(Room7Manager::Describe());
    registry.Add(Room7_ceilingManager::Describe());
    registry.Add(Room7_lockerManager::Describe());
    registry.Add(Room8Manager::Describe());
    registry.Add(Room9Manager::Describe());
    registry.Add(Room9_poolManager::Describe());
    registry.Add(Room10Manager::Describe());
    registry.Add(Piyo2Manager::Describe());
    registry.Add(Back_shelfManager::Describe());
    registry.Add(Item10Manager::Describe());
    registry.Add(Item13Manager::Describe());
    registry.Add(AdMobManager::Describe());
    registry.Add(Splash::Describe());
    registry.Add(TitleManager::Describe());
    registry.Add(SystemWindow::Describe());
    // HowtoplayManager and LanguageText have no header of their own name above; their declarations
    // arrive through another include, so check these two lines before dropping one that looks
    // unneeded.
    registry.Add(HowtoplayManager::Describe());
    registry.Add(LanguageText::Describe());
    registry.Add(Opening_animationManager::Describe());
    registry.Add(Opening2SceneManager::Describe());
    registry.Add(ExitManager::Describe());
    registry.Add(EndManager::Describe());
    registry.Add(HintManager::Describe());
    registry.Add(HintbuttonManager::Describe());
    registry.Add(PlaceStrip::Describe());
    registry.Add(NextHints::Describe());
}

} // namespace game
