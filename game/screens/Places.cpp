/*
 * Resolves room template names to places through two fixed tables, and keeps the places entered as
 * one string in the preferences. Both Entered and NoteEntered pass room names through Of, so a
 * close-up counts as the place it belongs to. The string is split at white space and joined again
 * with single spaces.
 */
#include "game/screens/Places.h"

#include <algorithm>
#include <string_view>

#include "engine/services/Prefs.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"

namespace game {

namespace {

// An id must hold no white space, or Split would break it in two when the store is read. Pointers
// into this table stay valid for the whole run.
constexpr Place kPlaces[] = {
    {"room1", "The sofa room", "ソファの部屋"},       {"room2", "The shelf room", "棚の部屋"},
    {"room3", "The chalkboard room", "黒板の部屋"},   {"room4", "The clock room", "時計の部屋"},
    {"room5_1", "The drawer room", "引き出しの部屋"}, {"room6", "The room of chairs", "いすの部屋"},
    {"room6_entrance", "The entrance", "玄関"},       {"veranda1", "The veranda", "ベランダ"},
    {"veranda2", "The garden side", "庭の側"},        {"room7", "The shed", "小屋"},
    {"room8", "The door of suns", "太陽の扉"},        {"room9", "The pool room", "池の部屋"},
    {"room10", "The chicks' room", "ひよこの部屋"},   {"exit", "The garden gate", "庭の門"},
};

// The close-ups and second views, each with the place it is part of.
constexpr std::pair<const char*, const char*> kViews[] = {
    {"room1_table", "room1"},
    {"room2_shelf1", "room2"},
    {"room2_shelf2", "room2"},
    {"room3_un", "room3"},
    {"room4_lamp", "room4"},
    {"room4_clock", "room4"},
    {"room5_2", "room5_1"},
    {"water_animation", "veranda1"},
    {"veranda2_stonebox", "veranda2"},
    {"room7_ceiling", "room7"},
    {"room7_locker", "room7"},
    {"room9_pool", "room9"},
    {"piyo2", "room10"},
    {"back_shelf", "room10"},
    {"about/Item10", "room10"}, // the box of item 10 is opened where it was found
};

// The words of `text`, apart at any white space.
std::set<std::string> Split(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    std::set<std::string> words;
    for (size_t at = text.find_first_not_of(kSpace); at != std::string_view::npos;) {
        // The last word has no space after it, so the search gives npos and min cuts it to the
        // text's end.
        const size_t end = std::min(text.find_first_of(kSpace, at), text.size());
        words.emplace(text.substr(at, end - at));
        at = text.find_first_not_of(kSpace, end);
    }
    return words;
}

} // namespace

const Place* Places::ById(std::string_view id) {
    for (const Place& p : kPlaces)
        if (id == p.id) return &p;
    return nullptr;
}

const Place* Places::Of(std::string_view room) {
    // Views are tried first: "room2_shelf1" gives the place "room2". A main room is in no view
    // pair and falls through to ById.
    for (const auto& [view, place] : kViews)
        if (room == view) return ById(place);
    return ById(room);
}

std::string Places::Name(const Place& place, bool jpn) {
    return jpn ? place.ja : place.en;
}

std::set<std::string> Places::Entered(const Global& g, const engine::Prefs* prefs) {
    std::set<std::string> entered;
    // Without a store the result rests on the present room and the items alone. Stored ids that
    // match no place are dropped.
    if (prefs)
        for (const std::string& id : Split(prefs->GetString(kEnteredKey, "")))
            if (ById(id)) entered.insert(id);
    auto add = [&entered](std::string_view room) {
        if (const Place* p = Of(room)) entered.insert(p->id);
    };
    add(g.presentScene);
    for (const ItemCatalogue::Entry& e : ItemCatalogue::Entries()) {
        const size_t n = static_cast<size_t>(e.number);
        // An empty status means the item is not found yet. A negative number turns into a huge
        // size_t and is skipped here too.
        if (n >= g.status.size() || g.status[n].empty()) continue;
        add(e.takenIn);
        if (g.status[n] == "used") add(e.spentIn);
    }
    return entered;
}

void Places::NoteEntered(engine::Prefs& prefs, std::string_view room) {
    const Place* p = Of(room);
    if (!p) return;
    std::set<std::string> kept = Split(prefs.GetString(kEnteredKey, ""));
    // An id already kept ends the call, so coming back to a place writes nothing.
    if (!kept.insert(p->id).second) return;
    std::string text;
    // The set gives the ids in text order, so "room10" is written before "room2".
    for (const std::string& id : kept)
        text += (text.empty() ? "" : " ") + id;
    prefs.SetString(kEnteredKey, text);
}

} // namespace game
