#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "tools/solve/Graph.h"

namespace solve {

/// The puzzle chart: the progress events (each flag set, each item taken and spent, each room
/// first entered) and which must come before which on every way through the game, as a
/// Graphviz graph with one node per group of events that always happen together.
struct Chart {
    struct Node {
        std::vector<std::string> events; // "flag room1box_ok", "item 0 taken", "room room2"
    };
    std::vector<Node> nodes;
    std::vector<std::pair<int, int>> edges; // before -> after, transitively reduced
    /// Flags that are also cleared again (a door that opens and shuts): not progress.
    std::vector<std::string> notProgress;
};

/// Builds the chart from the explored graph. `flagNames` are the progress flags in bit order.
Chart BuildChart(const Graph& g, const std::vector<std::string>& flagNames);

/// Reads labels, one a line: "flag NAME: text", "item N: text" or "room NAME: text"; a label
/// may hold "\n" for a line break. Lines starting with '#' are comments.
std::map<std::string, std::string> ReadLabels(std::istream& in);

/// The chart as a Graphviz file; events without a label show their own name (a room its).
std::string ChartDot(const Chart& chart, const std::map<std::string, std::string>& labels);

} // namespace solve
