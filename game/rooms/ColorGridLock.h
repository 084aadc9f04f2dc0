#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"

namespace game {

/// Rows of pictures of which each row shows exactly one. A tap on the shown picture steps its row
/// to the next symbol of the lock's cycle, and the row's answer string names what the row shows.
/// It serves the colour grids (one colour letter per picture) and, through DialLock, the clock
/// dials. The pictures and answer strings stay the controller's own authored fields: the lock only
/// points at them, so it must be a member of that controller (controllers are never copied).
class ColorGridLock {
  public:
    struct Row {
        /// The row's pictures in field order, one per symbol of the lock's `order`.
        std::vector<engine::ObjectRef*> pictures;
        /// The controller's answer field of this row.
        std::string* answer = nullptr;
        /// Written before the symbol in the answer ("b" makes the dial answer "b3"); empty for
        /// colour grids, whose answers are the bare colour letter.
        std::string answerPrefix;
    };

    /// `order` names the symbol of each row's pictures in field order ("wprybg"); `cycle` lists the
    /// symbols in the order taps step through them, the last wrapping to the first. Every row
    /// starts at the first symbol of the cycle.
    ColorGridLock(std::vector<Row> rows, std::string order, std::string cycle);

    std::size_t RowCount() const { return rows_.size(); }
    char StartSymbol() const { return cycle_.empty() ? '\0' : cycle_.front(); }
    /// The symbol that follows `symbol` in the cycle (the first after the last).
    char Next(char symbol) const;

    /// Shows the picture of `symbol` in `row` and hides the others, in field order, then writes
    /// the row's answer.
    void Set(std::size_t row, char symbol);
    /// A tap on the picture of `tapped` in `row`: the row moves on to the next symbol.
    void Advance(std::size_t row, char tapped) { Set(row, Next(tapped)); }
    /// Shows only the starting picture of a row; its answer is left alone.
    void ShowStart(std::size_t row);
    /// ShowStart for every row, in row order.
    void ShowStartAll();
    /// Sets every row's answer to the starting symbol, in row order.
    void ResetAnswers();
    /// ShowStart and the answer of one row.
    void ResetRow(std::size_t row) { Set(row, StartSymbol()); }

    /// Compares the rows' answers in row order with `solution`, one symbol per row, and stops at
    /// the first row that differs. A solution of the wrong length never matches.
    bool Matches(std::string_view solution) const;

    /// Registers one tap handler per picture on a controller's class table, named "Onclick_"
    /// followed by the row letter and the picture's symbol ("Onclick_aw", "Onclick_b3"), row by row
    /// in field order. Each calls `(controller.*tap)(row index, symbol)`.
    template <class C>
    static void AddTapOps(engine::ClassInfo& info, std::string_view rowLetters,
                          std::string_view order, void (C::*tap)(std::size_t, char)) {
        for (std::size_t r = 0; r < rowLetters.size(); ++r)
            for (char s : order)
                info.ops.push_back({std::string("Onclick_") + rowLetters[r] + s,
                                    engine::ArgKind::None,
                                    [tap, r, s](engine::Controller& c, const engine::Arg&) {
                                        (static_cast<C&>(c).*tap)(r, s);
                                    }});
    }

  private:
    std::vector<Row> rows_;
    std::string order_;
    std::string cycle_;
};

} // namespace game
