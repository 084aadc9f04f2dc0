#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace engine {
class AssetSource;
}

namespace game {

class Global;

/// The template that carries the table of the hint to try next (assets/hints/next.json). It is
/// written by tools/solve from its search of the house and only ever read, never built.
class NextHints : public engine::Controller {
  public:
    /// The progress flags a stage's key is made of, in save order.
    std::vector<std::string> flags;
    /// The stages in the order of their numbers, as NextHintTable::Lines writes them.
    std::vector<std::string> stages;

    static engine::ClassInfo Describe();
};

/// Which hint the player most likely needs next, per stage of progress (the record's flags and
/// items).
class NextHintTable {
  public:
    static constexpr const char* kPath = "hints/next";

    /// The stage of a record: a 0/1 per progress flag in save order, a space, and a digit per
    /// item (0 not taken, 1 carried, 2 used): "1100... 2210...".
    static std::string StageKey(const std::vector<bool>& flags,
                                const std::vector<std::string>& status);
    static std::string StageKey(const Global& g);
    /// The table as text lines. A stage's key is read as one number (its flags as binary digits,
    /// the first flag highest, then its items as base-3 digits); the stages go in the order of
    /// their numbers, each as the step from the previous one's number (the first from 0) in
    /// lower-case hex, then its hint as a capital letter (A is hint 1). The steps are small where
    /// the table is dense, which is what keeps it short.
    static std::vector<std::string> Lines(const std::map<std::string, int>& table);
    /// Reads the table from such lines; a table for other flags or with a bad line is refused
    /// whole (false, `error` says why, the table stays empty). A table of the game's first
    /// flags (one written before a flag was added at the end) is read, keyed by those flags.
    bool Read(const std::vector<std::string>& flagNames, const std::vector<std::string>& lines,
              std::string& error);
    /// Reads the packaged table; false with `error` when it is missing or broken.
    bool Load(engine::AssetSource& assets, std::string& error);

    /// The stage of a record as the table keys it: its own flags, then the items.
    std::string KeyOf(const Global& g) const;
    /// The hint to try next at that stage; 0 when the table does not know the stage.
    int For(const std::string& stageKey) const;
    /// The hint to try next at a record's stage, whether or not the table holds it (a lock
    /// guessed before its clue leaves stages the search that waits for clues never meets): the
    /// hint of the nearest stage of the table whose hint `done` does not call done with. Nearest
    /// is by the fewest flags and items further on in that stage than in the record, then the
    /// fewest behind, then the lower hint; a stage the table holds gives its own hint. A stage
    /// with nothing further on is one the record has passed through or beside, so its step needs
    /// nothing the record lacks (progress is only ever added, and `done` says when a step is no
    /// longer needed or possible); one further on only by what no step left needs, such as the
    /// clue of a lock already open, stands in where none behind is left. 0 when the table is
    /// empty or every hint in it is done.
    int Nearest(const std::string& stageKey, const std::function<bool(int)>& done) const;
    size_t size() const { return next_.size(); }

    /// The items a stage's key gives a status.
    static constexpr size_t kItems = 20;

  private:
    std::map<std::string, int> next_;
    size_t flags_ = 0; // the game's first flags the keys hold
};

} // namespace game
