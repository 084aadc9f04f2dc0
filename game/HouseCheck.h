#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Loader.h"
#include "engine/data/Registry.h"

namespace game {

/// One controller class as the house uses it: where it is first authored ("FILE: object 'PATH'"),
/// its class table, whose facts say what it places, spends and moves to, and per handler the
/// first button that calls it (a move to a room is blamed on its button where known).
struct ClassUse {
    std::string where;
    const engine::ClassInfo* cls = nullptr;
    std::map<std::string, std::string> callers{};
};

/// Cross-checks what the classes of the house declare against the item catalogue and the packaged
/// files: every real item has an icon and an item view, is placed exactly once (or made out of
/// others) and spent somewhere (unless a side branch); every room a handler moves to has a
/// template. `fileExists` answers for a packaged file ("about/Item3.json"), `spriteExists` for a
/// sprite's resource path. One sentence per problem, naming the file and object.
std::vector<std::string>
CheckHouseFacts(const std::vector<ClassUse>& uses,
                const std::function<bool(const std::string&)>& fileExists,
                const std::function<bool(const std::string&)>& spriteExists);

/// The same over every packaged file of the loader's root, each class taken where it is first
/// authored.
std::vector<std::string> CheckHouse(engine::DataLoader& loader);

} // namespace game
