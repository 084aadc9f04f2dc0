#include "game/HouseModel.h"

#include <map>
#include <set>

#include "game/navigation/MoveMethod.h"

namespace game {

namespace {

using Kind = room::ModelMove::Kind;

// The place a packaged file is: a room template or an item view; nothing for the other files.
bool PlaceOfFile(const std::string& file, HouseModel::Place& place) {
    auto stem = [&](const std::string& dir) {
        if (file.rfind(dir, 0) != 0 || file.size() < dir.size() + 6 ||
            file.compare(file.size() - 5, 5, ".json") != 0)
            return std::string();
        return file.substr(dir.size(), file.size() - dir.size() - 5);
    };
    if (std::string room = stem("GameScenes/"); !room.empty()) {
        place = {room, file, -1};
        return true;
    }
    if (std::string view = stem("about/"); view.rfind("Item", 0) == 0 && view.size() > 4) {
        const std::string digits = view.substr(4);
        if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
        place = {view, file, std::stoi(digits)};
        return true;
    }
    return false;
}

void FlagsRead(const room::Cond& c, std::set<std::string>& out) {
    if (!c.Given()) return;
    switch (c.kind()) {
    case room::Cond::Kind::IsSet:
        if (const char* name = Global::FlagName(c.flag())) out.insert(name);
        break;
    case room::Cond::Kind::Not:
        FlagsRead(c.a(), out);
        break;
    case room::Cond::Kind::And:
    case room::Cond::Kind::Or:
        FlagsRead(c.a(), out);
        FlagsRead(c.b(), out);
        break;
    default:
        break;
    }
}

} // namespace

bool HouseModel::Move::Holds(const Global& g) const {
    if (doorway) return !gate || gate(g);
    return !guard.Given() || guard.Holds(g);
}

void HouseModel::Move::Apply(Global& g) const {
    if (before) before(g);
    for (const room::Effect& e : effects)
        room::ApplyEffect(g, e);
}

std::string HouseModel::Move::Label(const HouseModel& m) const {
    return m.places[place].name + ": " + cls + "." + op;
}

int HouseModel::PlaceOf(const std::string& name) const {
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].name == name) return static_cast<int>(i);
    return -1;
}

HouseModel BuildHouseModel(engine::DataLoader& loader, std::vector<std::string>& problems) {
    HouseModel m;
    std::map<std::string, MoveMethod::Doorway> doorways;
    for (const MoveMethod::Doorway& d : MoveMethod::Doorways())
        doorways[d.handler] = d;
    std::set<std::pair<std::string, std::string>> declared, called; // (class, op)
    std::map<std::string, std::string> firstUse;                    // class -> where
    std::set<std::string> read;
    std::set<std::string> set;
    for (const std::string& file : loader.ListFiles()) {
        HouseModel::Place place;
        if (!PlaceOfFile(file, place)) continue;
        std::shared_ptr<const engine::Prefab> prefab = loader.LoadAnyFile(file);
        if (!prefab) continue;
        const int p = static_cast<int>(m.places.size());
        m.places.push_back(place);
        for (const engine::PrefabNode& node : prefab->nodes)
            for (const engine::ControllerDef& c : node.controllers) {
                if (!c.cls) continue;
                firstUse.emplace(c.cls->name, file + ": object '" + node.path + "'");
                for (const engine::ProgressFact& f : c.cls->facts)
                    if (f.kind == engine::ProgressFact::Kind::Sets) set.insert(f.name);
                if (const auto* moves = room::ModelOf(c.cls->name))
                    for (const room::ModelMove& mv : *moves) {
                        declared.insert({c.cls->name, mv.op});
                        FlagsRead(mv.guard, read);
                    }
            }
        // Every handler a button, slider or animation event of the file calls.
        std::vector<std::pair<const engine::BindingDef*, const engine::PrefabNode*>> calls;
        for (const engine::PrefabNode& node : prefab->nodes) {
            if (node.button && node.button->controller >= 0)
                calls.push_back({&*node.button, &node});
            if (node.slider && node.slider->handler)
                calls.push_back({&*node.slider->handler, &node});
            if (node.animation)
                for (const auto& [t, b] : node.animation->events)
                    calls.push_back({&b, &node});
        }
        std::set<std::pair<std::string, std::string>> here;
        for (const auto& [b, node] : calls) {
            if (b->node < 0 || b->controller < 0) continue;
            const auto& owner = prefab->nodes[b->node];
            if (static_cast<size_t>(b->controller) >= owner.controllers.size()) continue;
            const engine::ClassInfo* cls = owner.controllers[b->controller].cls;
            if (!cls || !here.insert({cls->name, b->op}).second) continue;
            called.insert({cls->name, b->op});
            const std::string where = file + ": object '" + node->path + "'";
            if (auto d = doorways.find(b->op); cls->name == "MoveMethod" && d != doorways.end()) {
                HouseModel::Move mv;
                mv.place = p;
                mv.cls = cls->name;
                mv.op = b->op;
                mv.where = where;
                mv.doorway = true;
                mv.gate = d->second.gate;
                mv.before = d->second.before;
                mv.effects = {room::GoTo(d->second.room)};
                m.moves.push_back(std::move(mv));
                continue;
            }
            if (const auto* moves = room::ModelOf(cls->name))
                for (const room::ModelMove& rm : *moves)
                    if (rm.op == b->op)
                        m.moves.push_back({p, cls->name, rm.op, where, rm.kind, false, rm.guard,
                                           nullptr, nullptr, rm.uses, rm.effects, rm.cued});
        }
    }
    for (const auto& [cls, op] : declared)
        if (!called.count({cls, op}))
            problems.push_back(firstUse[cls] + ": " + cls + " handler '" + op +
                               "' changes the progress, but no button of the class's files "
                               "calls it");
    for (const std::string& name : read)
        if (!set.count(name))
            problems.push_back("the progress flag '" + name +
                               "' is read by a guard, but no move of the house's files sets it");
    return m;
}

} // namespace game
