#pragma once
// The loader's second stage: raw records (Parse.h) to a Prefab. Resolves object paths of fields
// (an unbound object field binds the descendant of its name), handlers to the nearest controller
// up the tree, sprites and clips against the packaged files, then runs the class checks.
#include <functional>
#include <memory>
#include <string>

#include "engine/data/Parse.h"
#include "engine/data/Prefab.h"

namespace engine {

/// What the bind stage asks of the packaged files.
struct AssetProbes {
    const std::function<bool(const std::string&)>& spriteExists;
    const std::function<bool(const std::string&)>& clipExists;
    const std::function<float(const std::string&)>& clipDuration;
};

/// Binds the parsed records; every problem goes to `problems`. The prefab is null when there is
/// any problem, from this stage or the parse before it.
std::shared_ptr<Prefab> BindPrefab(RawPrefab raw, const AssetProbes& probes, Problems& problems);

} // namespace engine
