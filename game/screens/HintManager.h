#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Components.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class Global;

/// The hint scene, reached by the reward of a rewarded video. It shows its 20 hints and, every
/// frame, removes each one whose puzzle the game state says is solved (or can no longer be
/// done), so what remains is the list of what is left. Each hint is a row that names its place
/// (by the name the strip under the inventory bar shows there) and puzzle; its text shows only
/// once the row is tapped, so one visit does not tell how every later lock works. A row whose
/// place the player has not been in stays hidden, so no title names a place not yet seen. The
/// rows are sized for a finger on a phone, so they come in pages that fit the screen ("More
/// hints" turns to the next). The close button returns to the game scene, which rebuilds the
/// present room from Global.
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

    /// Turns to the next page of rows (after the last, the first again).
    void Morebutton();

    /// Marks the game as continued and loads "GameScene".
    void Closebutton();

    /// Whether hint `n` (1..20) is done with for this game state; hints 18 and 19 never are.
    static bool Solved(int n, const Global& g);
    /// The id of the place hint `n` names (a Place's id); nullptr for the general hint.
    static const char* PlaceOf(int n);

    /// Row heights in canvas pixels: at a phone's width (390 CSS px for the canvas's 1080) a row
    /// stays above a finger's 44 CSS px (the scene's texts are authored at 46 px and more, above
    /// 16 CSS px).
    static constexpr float kRowHeight = 130;
    static constexpr float kNowHeight = 70;
    static constexpr float kTextHeight = 350;

    static engine::ClassInfo Describe();

  private:
    engine::ObjectRef& Hint(int n);
    /// The hint to try first at the record's stage, or at the nearest stage the table holds
    /// (NextHintTable::Nearest); 0 when there is none (a missing or broken table is logged).
    int NextHint();
    /// Sizes the row of hint `n` open or closed and places its parts.
    void LayOut(int n);
    /// Shades the rows shown alternately from the top, in the colours of the template's first
    /// two rows, so removed, hidden and moved rows leave no two alike side by side.
    void Stripe();
    /// The rows still to show, in the list's order: not solved, not gone, of a place entered.
    std::vector<engine::SceneObject*> Rows();
    /// Shows the rows of the page that starts at row `first_` of Rows(), as many as fit the
    /// list's height, and hides the rest; "More hints" shows when some are left out.
    void Paginate();
    /// The hint number of a row object; 0 for none.
    int NumberOf(const engine::SceneObject* row);
    /// Names the place of hint `now` neutrally when the player has not been in it yet.
    void NameUnseenPlace(int now, const std::set<std::string>& entered);

    /// Shows "More hints" while rows are left off the page.
    void ShowMore(bool more);

    engine::ObjectRef list_; // the rows' parent
    int open_ = 0;
    int now_ = 0;               // the hint to try now, 0 for none
    size_t first_ = 0;          // the row the page starts at
    std::vector<bool> entered_; // per hint: its place has been entered (or it has none)
    engine::Color shades_[2];   // the first two rows' colours, taken before any is changed
    bool shadesTaken_ = false;
};

} // namespace game
