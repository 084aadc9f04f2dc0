#pragma once
#include <filesystem>

#include "tools/solve/Graph.h"

namespace solve {

/// Writes OUT/hints/next.json, the hint the hint scene opens first per stage of progress, then
/// reads it back as the game does and checks that for every state before the ending it names a
/// hint whose step can be done next. False (with the reason printed) when it does not.
bool WriteNextHints(const Graph& g, const std::filesystem::path& out);

} // namespace solve
