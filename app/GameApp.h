#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Loader.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/services/BatchedPrefs.h"
#include "engine/services/Services.h"

namespace app {

/// The whole game behind one small surface that every shell drives: start, one tick, the
/// lifecycle notifications. The shell owns the services and the loop.
class GameApp {
  public:
    /// `services` must stay alive as long as the app; `assetRoot` is the packaged asset folder.
    GameApp(engine::Services services, const std::string& assetRoot);
    ~GameApp();

    /// Loads the first scene ("" = the game's start-up scene). False when it cannot be loaded.
    bool Start(const std::string& firstScene = "");
    /// One frame: services deliver due events, then the World runs its frame; a save that
    /// failed is retried now and then.
    void Tick(float seconds);
    /// App sent to the background (true) or back (false): what the game saves for it, and a
    /// save that failed before, reach the store in one write.
    void Pause(bool paused);
    /// App closing: the same, in one write.
    void Quit();

    /// Where the player is: the active scene, and the present room while a game record exists
    /// ("GameScene/room2"). A new place is where the shells release the pictures left behind.
    std::string Place() const;

    /// The templates of the rooms the present place's doorways lead to (its own excluded), and
    /// in `scale` the scale a room is placed at: their pictures can be prepared ahead.
    std::vector<std::shared_ptr<const engine::Prefab>> NextRooms(engine::Vec2& scale) const;
    /// The templates of the rooms a tap at a canvas point would move to (none off a doorway),
    /// with `scale` as for NextRooms: a finger going down on a doorway can hurry their pictures.
    std::vector<std::shared_ptr<const engine::Prefab>> RoomsBehind(engine::Vec2 point,
                                                                   engine::Vec2& scale) const;

    engine::World& world() { return *world_; }
    engine::DataLoader& loader() { return *loader_; }
    const engine::Registry& registry() const { return registry_; }
    engine::Services& services() { return services_; }

  private:
    /// Adds the rooms a handler moves to (by its class's facts) to `rooms`.
    void RoomsOf(const engine::HandlerBinding& b, std::set<std::string>& rooms) const;
    /// The templates of `rooms` but the present one, and the scale they are placed at.
    std::vector<std::shared_ptr<const engine::Prefab>> TemplatesOf(std::set<std::string> rooms,
                                                                   engine::Vec2& scale) const;
    void RetryFailedSave(float seconds);
    void RetryFailedSaveNow();
    /// Holds the store's flushes until the batch ends, so what it covers is one write.
    engine::BatchedPrefs::Batch HoldSaves();

    engine::Services services_;
    std::unique_ptr<engine::BatchedPrefs> saves_; // in front of services_.prefs, for the World
    engine::Registry registry_;
    std::unique_ptr<engine::DataLoader> loader_;
    std::unique_ptr<engine::World> world_;
    static constexpr float kFirstRetry = 2.0f, kLongestRetry = 64.0f;
    float retryWait_ = kFirstRetry; // seconds between retries of a failed save
    float retryClock_ = 0;          // seconds since the failure or the last retry
};

/// The game's start-up scene: the first scene the app loads.
extern const char* const kStartupScene;

} // namespace app
