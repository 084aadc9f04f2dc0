/*
 * Keeps two tables keyed by room class name, one of moves and one of objects, filled together by
 * registration and read through pointers into the tables. ApplyEffect uses neither: it changes
 * just the record it is given.
 */
#include "game/rooms/parts/Model.h"

#include <map>

namespace game::room {

namespace {
std::map<std::string, std::vector<ModelMove>>& Models() {
    // Built on the first call, so a class registered during static initialisation finds the map
    // ready.
    static auto* models = new std::map<std::string, std::vector<ModelMove>>; // never destroyed
    return *models;
}
std::map<std::string, std::vector<ModelObject>>& Objects() {
    static auto* objects = new std::map<std::string, std::vector<ModelObject>>; // never destroyed
    return *objects;
}
} // namespace

const std::vector<ModelMove>* ModelOf(const std::string& cls) {
    auto it = Models().find(cls);
    return it == Models().end() ? nullptr : &it->second;
}

void RegisterModel(const std::string& cls, std::vector<ModelMove> moves,
                   std::vector<ModelObject> objects) {
    // A second registration under one name replaces both lists. Map entries do not move, so
    // pointers from ModelOf stay valid while other classes register.
    Models()[cls] = std::move(moves);
    Objects()[cls] = std::move(objects);
}

const std::vector<ModelObject>* ObjectsOf(const std::string& cls) {
    auto it = Objects().find(cls);
    return it == Objects().end() ? nullptr : &it->second;
}

void ApplyEffect(Global& g, const Effect& e) {
    auto status = [&](int n, const char* s) {
        // An item number of -1, or one past the end, changes nothing.
        if (n >= 0 && static_cast<size_t>(n) < g.status.size()) g.status[n] = s;
    };
    switch (e.kind) {
    case Effect::Kind::Set:
        g.*e.flag = true;
        break;
    case Effect::Kind::Clear:
        g.*e.flag = false;
        break;
    case Effect::Kind::Place:
        status(e.item, "got");
        break;
    case Effect::Kind::Spend:
        status(e.item, "used");
        break;
    case Effect::Kind::Move:
        // Moving to "ending" leaves the present room as it was.
        if (e.room != "ending") g.presentScene = e.room;
        break;
    case Effect::Kind::Save:
        break;
    }
}

} // namespace game::room
