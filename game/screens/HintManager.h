#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class Global;

/// The hint scene, reached by the reward of a rewarded video. It shows its 18 hints and, every
/// frame, removes each one whose puzzle the game state says is solved (or can no longer be
/// done), so what remains is the list of what is left. The close button returns to the game
/// scene, which rebuilds the present room from Global.
class HintManager : public engine::Controller {
  public:
    engine::ObjectRef hint1, hint2, hint3, hint4, hint5, hint6, hint7, hint8, hint9, hint10, hint11,
        hint12, hint13, hint14, hint15, hint16, hint17, hint18;

    /// Shows every hint and the texts of the player's language.
    void Start() override;
    /// Destroys the hints whose condition holds, in the order of the hints.
    void Update() override;

    /// Marks the game as continued and loads "GameScene".
    void Closebutton();

    /// Whether hint `n` (1..18) is done with for this game state; hint 18 never is.
    static bool Solved(int n, const Global& g);

    static engine::ClassInfo Describe();

  private:
    engine::ObjectRef& Hint(int n);
};

} // namespace game
