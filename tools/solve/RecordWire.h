#pragma once
// A saved record as the search's workers pass it: what differs from the new game's record,
// which every worker has (a few entries, not a whole record, per state), then the digit wheels
// the app keeps in memory.
#include <cstdint>
#include <string>

#include "engine/services/PrefsValues.h"
#include "tools/solve/Wire.h"

namespace game {
class Global;
}

namespace solve {

/// The kinds of an entry: the end of the entries, a number, a text, a key the new game has and
/// the record lacks.
inline constexpr uint8_t kEnd = 0, kInt = 1, kString = 2, kRemoved = 3;

/// The record `values` against `base`, with the wheels of `g` (none without one); with
/// `restart`, as a restart leaves them: at 0 and free to turn.
std::string WriteRecord(const engine::PrefMap& base, const engine::PrefMap& values,
                        const game::Global* g, bool restart);

/// One entry of a record as WriteRecord writes it; false at its end.
bool NextRecordEntry(WireIn& in, std::string& key, uint8_t& kind, engine::PrefValue& v);

} // namespace solve
