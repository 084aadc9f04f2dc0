#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class Global;

/// The hint scene, reached by the reward of a rewarded video. It shows its 20 hints and, every
/// frame, removes each one whose puzzle the game state says is solved (or can no longer be
/// done), so what remains is the list of what is left. Each hint is a row that names its place
/// and puzzle; its text shows only once the row is tapped, so one visit does not tell how every
/// later lock works. The close button returns to the game scene, which rebuilds the present room
/// from Global.
class HintManager : public engine::Controller {
  public:
    engine::ObjectRef hint1, hint2, hint3, hint4, hint5, hint6, hint7, hint8, hint9, hint10, hint11,
        hint12, hint13, hint14, hint15, hint16, hint17, hint18, hint19, hint20;

    /// Hints 1 to 20: 18 is the general hint, 19 the last door's; both stay to the ending.
    static constexpr int kHints = 20;
    static constexpr int kGeneralHint = 18;

    /// Shows every hint, closed, and the texts of the player's language; the hint the table of
    /// assets/hints/next.json names for the record's stage goes first, open and marked "try this
    /// now".
    void Start() override;
    /// Destroys the hints whose condition holds, in the order of the hints.
    void Update() override;

    /// A tap on the row of hint `n`: its text opens under its name, and the row open before
    /// closes (one at a time, so the list always fits); a tap on the open row closes it.
    void OpenHint(int n);
    /// The hint whose row is open; 0 for none.
    int OpenRow() const { return open_; }

    /// Marks the game as continued and loads "GameScene".
    void Closebutton();

    /// Whether hint `n` (1..20) is done with for this game state; hints 18 and 19 never are.
    static bool Solved(int n, const Global& g);

    static engine::ClassInfo Describe();

  private:
    engine::ObjectRef& Hint(int n);
    /// The hint to try first at the record's stage, or at the stage standing in for it
    /// (NextHintTable::StandInKey); 0 when there is none (a missing or broken table is logged).
    int NextHint();
    /// Sizes the row of hint `n` open or closed and places its parts.
    void LayOut(int n);
    /// Shades the rows that stay in `list` alternately from its top, in the colours of the
    /// template's first two rows, so removed and moved rows leave no two alike side by side.
    void Stripe(engine::SceneObject& list);

    int open_ = 0;
};

} // namespace game
