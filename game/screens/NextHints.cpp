#include "game/screens/NextHints.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/data/Prefab.h"
#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/inventory/ItemCatalogue.h"
#include "game/screens/HintManager.h"

namespace game {

engine::ClassInfo NextHints::Describe() {
    return engine::ClassBuilder<NextHints>("NextHints")
        .Field("flags", &NextHints::flags)
        .Field("stages", &NextHints::stages)
        .Build();
}

std::string NextHintTable::StageKey(const std::vector<bool>& flags,
                                    const std::vector<std::string>& status) {
    std::string key;
    for (bool f : flags)
        key += f ? '1' : '0';
    key += ' ';
    for (const std::string& s : status)
        key += s == "used" ? '2' : s == "got" ? '1' : '0';
    return key;
}

std::string NextHintTable::StageKey(const Global& g) {
    std::vector<bool> flags;
    for (const Global::Flag& f : Global::Flags())
        flags.push_back(g.*f.member);
    return StageKey(flags, g.status);
}

std::string NextHintTable::StandInKey(const Global& g) {
    constexpr int kDoorKey = 5; // the colour cabinet's key, spent on the door of room 3
    if (!ItemCatalogue::Used(g, kDoorKey)) return "";
    constexpr bool Global::*kRooms1To4[] = {&Global::room1box_ok,   &Global::cakebutton_ok,
                                            &Global::room4lamp_on,  &Global::clock_ok,
                                            &Global::room4cover_ok, &Global::room4button_ok,
                                            &Global::shelf2_open,   &Global::unbutton_ok};
    std::vector<bool> flags;
    for (const Global::Flag& f : Global::Flags())
        flags.push_back(g.*f.member || std::find(std::begin(kRooms1To4), std::end(kRooms1To4),
                                                 f.member) != std::end(kRooms1To4));
    std::vector<std::string> status = g.status;
    for (size_t i = 0; i <= kDoorKey && i < status.size(); ++i)
        status[i] = "used";
    return StageKey(flags, status);
}

bool NextHintTable::Read(const std::vector<std::string>& flagNames,
                         const std::vector<std::string>& lines, std::string& error) {
    next_.clear();
    const auto& flags = Global::Flags();
    bool sameFlags = flagNames.size() == flags.size();
    for (size_t i = 0; sameFlags && i < flags.size(); ++i)
        sameFlags = flagNames[i] == flags[i].name;
    if (!sameFlags) {
        error = "the table is keyed by other progress flags than this game's";
        return false;
    }
    const size_t keyLength = flags.size() + 1 + 20;
    for (const std::string& l : lines) {
        bool ok = l.size() > keyLength + 1 && l[flags.size()] == ' ' && l[keyLength] == ' ';
        for (size_t i = 0; ok && i < keyLength; ++i)
            ok = i == flags.size()  ? true
                 : i < flags.size() ? l[i] == '0' || l[i] == '1'
                                    : l[i] >= '0' && l[i] <= '2';
        char* end = nullptr;
        const long hint = ok ? std::strtol(l.c_str() + keyLength + 1, &end, 10) : 0;
        ok = ok && *end == '\0' && hint >= 1 && hint <= HintManager::kHints &&
             next_.emplace(l.substr(0, keyLength), static_cast<int>(hint)).second;
        if (!ok) {
            next_.clear();
            error = "bad stage line \"" + l + "\"";
            return false;
        }
    }
    return true;
}

bool NextHintTable::Load(engine::AssetSource& assets, std::string& error) {
    next_.clear();
    std::shared_ptr<const engine::Prefab> p = assets.LoadPrefab(kPath);
    const engine::ControllerDef* table = nullptr;
    if (p && !p->nodes.empty())
        for (const engine::ControllerDef& c : p->nodes[0].controllers)
            if (c.cls && c.cls->name == "NextHints") table = &c;
    if (!table) {
        error = std::string(kPath) + " is missing or holds no NextHints";
        return false;
    }
    const std::vector<std::string>* fields[2] = {nullptr, nullptr};
    for (const engine::FieldDef& f : table->fields)
        for (int i = 0; i < 2; ++i)
            if (f.info && f.info->name == (i ? "stages" : "flags"))
                fields[i] = std::get_if<std::vector<std::string>>(&f.value);
    if (!fields[0] || !fields[1]) {
        error = std::string(kPath) + " lacks its flags or stages";
        return false;
    }
    return Read(*fields[0], *fields[1], error);
}

int NextHintTable::For(const std::string& stageKey) const {
    auto it = next_.find(stageKey);
    return it == next_.end() ? 0 : it->second;
}

} // namespace game
