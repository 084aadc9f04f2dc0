/*
 * Turns a compact text table into a map from stages of progress to hint numbers, and picks the
 * entry closest to a record. Writing goes from key to number to the step between sorted numbers;
 * reading adds the steps up again and rebuilds each key. Load takes two string lists out of the
 * prefab for Read, which fills the map and notes how many flags the keys hold. KeyOf relies on
 * that count, so the table has to be read first.
 */
#include "game/screens/NextHints.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "engine/data/Prefab.h"
#include "engine/scene/World.h"
#include "game/core/Global.h"
#include "game/screens/HintManager.h"

namespace game {

// Load finds the class and both fields by these very strings, so a rename has to be made there
// too.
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

namespace {

constexpr size_t kPerLine = 64; // stages a line of the table holds

// How many numbers the keys of `flags` flags take, or 0 when they would not fit in 64 bits.
uint64_t KeySpace(size_t flags) {
    // Dividing first tells whether the product would wrap. With 20 items, 3^20 is just under 2^32,
    // so 32 flags still fit and a 33rd gives 0.
    uint64_t space = 1;
    for (size_t i = 0; i < flags + NextHintTable::kItems; ++i) {
        const uint64_t base = i < flags ? 2 : 3;
        if (space > UINT64_MAX / base) return 0;
        space *= base;
    }
    return space;
}

// The number of a well-formed key, read digit by digit past the space.
uint64_t KeyNumber(const std::string& key, size_t flags) {
    // Shortened to two flags and two items, "10 21" runs 1, 2, then 2*3+2 = 8 and 8*3+1 = 25.
    uint64_t n = 0;
    for (size_t i = 0; i < key.size(); ++i)
        if (i != flags) n = n * (i < flags ? 2 : 3) + static_cast<uint64_t>(key[i] - '0');
    return n;
}

std::string KeyOfNumber(uint64_t n, size_t flags) {
    std::string key(flags + 1 + NextHintTable::kItems, ' ');
    // Undoes KeyNumber from the last digit back: 25 gives 1, 2, 0, 1, which reads "10 21" again.
    for (size_t i = key.size(); i-- > 0;) {
        if (i == flags) continue;
        const uint64_t base = i < flags ? 2 : 3;
        key[i] = static_cast<char>('0' + n % base);
        n /= base;
    }
    return key;
}

// Capitals are no digits here, since they end a step and name its hint: "1fC" is step 31, hint 3.
int HexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

std::vector<std::string> NextHintTable::Lines(const std::map<std::string, int>& table) {
    const size_t flags = Global::Flags().size();
    std::vector<std::pair<uint64_t, int>> stages;
    for (const auto& [key, hint] : table)
        stages.emplace_back(KeyNumber(key, flags), hint);
    std::sort(stages.begin(), stages.end());
    std::vector<std::string> lines;
    // Runs on across lines, so a later line starts with a step from the line before, not a full
    // number.
    uint64_t previous = 0;
    char hex[24];
    for (size_t i = 0; i < stages.size(); ++i) {
        if (i % kPerLine == 0) lines.emplace_back();
        std::snprintf(hex, sizeof hex, "%llx",
                      static_cast<unsigned long long>(stages[i].first - previous));
        lines.back() += hex;
        lines.back() += static_cast<char>('A' + stages[i].second - 1);
        previous = stages[i].first;
    }
    return lines;
}

bool NextHintTable::Read(const std::vector<std::string>& flagNames,
                         const std::vector<std::string>& lines, std::string& error) {
    next_.clear();
    const auto& flags = Global::Flags();
    // The game's flags, or its first ones: a flag added at the end since leaves the table
    // usable until the solver writes it again.
    bool sameFlags = !flagNames.empty() && flagNames.size() <= flags.size();
    for (size_t i = 0; sameFlags && i < flagNames.size(); ++i)
        sameFlags = flagNames[i] == flags[i].name;
    flags_ = flagNames.size();
    const uint64_t space = KeySpace(flags_);
    if (!sameFlags || space == 0) {
        error = "the table is keyed by other progress flags than this game's";
        return false;
    }
    uint64_t number = 0, step = 0;
    bool first = true;
    for (const std::string& l : lines) {
        bool ok = !l.empty();
        size_t digits = 0;
        for (size_t i = 0; ok && i < l.size(); ++i) {
            const char c = l[i];
            if (const int d = HexDigit(c); d >= 0) {
                // Tested before multiplying, so a long run of digits cannot wrap step round; the
                // exact limit is checked at the hint letter.
                ok = step <= (space - 1) / 16; // a step past every key is refused at once
                step = step * 16 + static_cast<uint64_t>(d);
                ++digits;
                continue;
            }
            const int hint = c - 'A' + 1;
            // Each stage comes after the one before it, and has one hint.
            ok = digits > 0 && hint >= 1 && hint <= HintManager::kHints && (first || step > 0) &&
                 step < space - number;
            if (!ok) break;
            number += step;
            next_.emplace(KeyOfNumber(number, flags_), hint);
            first = false;
            step = 0;
            digits = 0;
        }
        // Digits left over mean the line broke off before its hint letter; the stages already read
        // are dropped too.
        if (!ok || digits > 0) {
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
    // These point into the prefab, which p keeps alive until Read returns; a field of another type
    // leaves its pointer null.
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

// Cuts the record to the flags the table has, so key lengths match: a 10-flag table ignores a
// game's 11th.
std::string NextHintTable::KeyOf(const Global& g) const {
    std::vector<bool> flags;
    for (const Global::Flag& f : Global::Flags())
        if (flags.size() < flags_) flags.push_back(g.*f.member);
    return StageKey(flags, g.status);
}

int NextHintTable::For(const std::string& stageKey) const {
    auto it = next_.find(stageKey);
    return it == next_.end() ? 0 : it->second;
}

int NextHintTable::Nearest(const std::string& stageKey,
                           const std::function<bool(int)>& done) const {
    // (digits ahead of the record, digits behind it, hint)
    std::tuple<size_t, size_t, int> best{SIZE_MAX, SIZE_MAX, 0};
    for (const auto& [key, hint] : next_) {
        if (key.size() != stageKey.size() || done(hint)) continue;
        // The digits order progress: a flag 0 then 1, an item 0, 1 (carried), 2 (used).
        size_t ahead = 0, behind = 0;
        // Counts digits, not amounts: an item at 2 against 0 is one ahead. Stage "11 0" against
        // record "10 1" gives ahead 1, behind 1.
        for (size_t i = 0; i < key.size(); ++i) {
            ahead += key[i] > stageKey[i];
            behind += key[i] < stageKey[i];
        }
        // Tuples compare left to right, so (0, 5) beats (1, 0). The starting value loses to any
        // real stage and leaves hint 0 if all are skipped.
        best = std::min(best, std::tuple<size_t, size_t, int>{ahead, behind, hint});
    }
    return std::get<2>(best);
}

} // namespace game
