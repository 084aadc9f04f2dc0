// The hint table written from the search, and read back by the game's own reader.
#include "tools/solve/HintOut.h"

#include <fstream>
#include <iostream>

#include "engine/data/Loader.h"
#include "game/core/Global.h"
#include "game/registry.h"
#include "game/screens/NextHints.h"
#include "tools/solve/HintTable.h"

namespace solve {

namespace {

// The stage key the game makes of a record like the state's.
std::string StageKeyOf(const StateInfo& s) {
    // Bit i of `s.flags` belongs to entry i of Global::Flags(): with three flags, a value of 5
    // gives true, false, true. Reordering that list changes what StageKey is given, so the table
    // has to be written anew.
    std::vector<bool> flags;
    for (size_t i = 0; i < game::Global::Flags().size(); ++i)
        flags.push_back(s.flags >> i & 1u);
    // StageKey takes the statuses as words; an item neither Spent nor Carried goes in as empty
    // text, so the later items keep their places.
    std::vector<std::string> status;
    for (ItemStatus i : s.items)
        status.push_back(i == ItemStatus::Spent ? "used" : i == ItemStatus::Carried ? "got" : "");
    return game::NextHintTable::StageKey(flags, status);
}

// The table as the game's template assets/hints/next.json, in the layout tools/format_json
// keeps.
std::string NextHintsJson(const std::map<std::string, int>& table,
                          const std::vector<std::string>& flags) {
    // The braces and brackets opened here are closed by the last piece appended below, so a change
    // of nesting has to be made in both.
    std::string out =
        "{\n  \"comment\": \"Written by tools/solve from its search that waits for clues (the "
        "puzzle_chart target): per stage of progress, the hint the hint scene opens first. A "
        "stage's key is its progress flags (0 or 1, in the order of flags) and each item's "
        "status (0 not taken, 1 carried, 2 used), read as one number: binary digits, then "
        "base-3 digits. The stages go in the order of their numbers, each as the step from the "
        "previous number in hex, then its hint as a capital letter (A is hint 1).\",\n"
        "  \"objects\": [\n    {\n      \"name\": \"NextHints\",\n      \"controllers\": [\n"
        "        {\n          \"class\": \"NextHints\",\n          \"fields\": {\n";
    const std::string in = "              ";
    out += "            \"flags\": [\n";
    // JSON allows no comma after the last entry, hence the test on i + 1. Names go in unescaped,
    // so they must hold no quote or backslash.
    for (size_t i = 0; i < flags.size(); ++i)
        out += in + "\"" + flags[i] + "\"" + (i + 1 < flags.size() ? ",\n" : "\n");
    out += "            ],\n            \"stages\": [\n";
    const std::vector<std::string> lines = game::NextHintTable::Lines(table);
    for (size_t i = 0; i < lines.size(); ++i)
        out += in + "\"" + lines[i] + "\"" + (i + 1 < lines.size() ? ",\n" : "\n");
    out += "            ]\n          }\n        }\n      ]\n    }\n  ]\n}\n";
    return out;
}

} // namespace

bool WriteNextHints(const Graph& g, const std::filesystem::path& out) {
    const std::vector<std::vector<size_t>> next = NextStepTaps(g);
    const std::map<std::string, int> table = NextHints(g, next, StageKeyOf);
    // The names keep the order in which StageKeyOf reads the bits.
    std::vector<std::string> flags;
    for (const auto& f : game::Global::Flags())
        flags.push_back(f.name);
    // With an error code the call reports failure without throwing; a directory that could not be
    // made shows up as a failed stream below.
    std::error_code ec;
    std::filesystem::create_directories(out / "hints", ec);
    const std::filesystem::path file = out / "hints" / "next.json";
    std::ofstream os(file);
    os << NextHintsJson(table, flags);
    // Closing first flushes the buffer, so the test below also catches a write that fails only
    // then, and the loader finds the file complete.
    os.close();
    if (!os) {
        std::cout << "FAIL: cannot write " << file.string() << "\n";
        return false;
    }

    engine::Registry registry;
    game::RegisterGameClasses(registry);
    engine::DataLoader loader(out.string(), registry,
                              [](const std::string& m) { std::cout << "  " << m << "\n"; });
    game::NextHintTable read;
    std::string error;
    if (!read.Load(loader, error)) {
        std::cout << "FAIL: the game cannot read " << file.string() << ": " << error << "\n";
        return false;
    }
    // The lookup goes through `read`, not `table`, so a stage lost or altered on its way through
    // the file is caught too.
    const Finding wrong =
        WrongNextHints(g, next, [&](const StateInfo& s) { return read.For(StageKeyOf(s)); });
    if (wrong.count) {
        const std::filesystem::path script = out / "nexthint.txt";
        // The unnamed stream closes at the end of this statement, before the script's path is
        // printed.
        std::ofstream(script) << g.Script(wrong.first, "The shortest way into a state whose hint "
                                                       "scene opens no hint of a next step.");
        std::cout << "FAIL: " << wrong.count << " states whose hint scene opens first no hint of "
                  << "a step that can be done next; the nearest after " << wrong.firstTaps
                  << " taps: " << script.string() << "\n";
        return false;
    }
    std::cout << "8. next hints: " << read.size() << " stages, each opening first the hint of a "
              << "step that can be done next (" << file.string() << ")\n";
    return true;
}

} // namespace solve
