#pragma once
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Prefs;
}

namespace game {

class Global;

/// The places of the house as the player knows them: each room template belongs to one place,
/// whose name the strip under the inventory bar shows while the player is there, and which the
/// hint scene's titles use. A hint names a place only once the player has been in it.
struct Place {
    const char* id; // the place's main room template
    const char* en;
    const char* ja;
};

class Places {
  public:
    /// The preferences key that keeps the places entered, as their ids separated by spaces.
    static constexpr const char* kEnteredKey = "places";

    /// The place a room template belongs to; nullptr for a name that is no room.
    static const Place* Of(std::string_view room);
    /// The place by its id; nullptr for none.
    static const Place* ById(std::string_view id);
    /// The name of a place in the player's language.
    static std::string Name(const Place& place, bool jpn);

    /// The places the player has been in: those kept in the store, the present room's, and
    /// those of every item found (where it was taken and, once spent, where it was used).
    static std::set<std::string> Entered(const Global& g, const engine::Prefs* prefs);
    /// Adds the place of `room` to those kept in the store (written with the next save).
    static void NoteEntered(engine::Prefs& prefs, std::string_view room);
};

} // namespace game
