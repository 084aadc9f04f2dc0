#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace game {

/// The shape of a grid of rows of pictures: its row letters, the symbol of each row's pictures
/// in field order, the order taps step through, and how its fields and handlers are named
/// ("%r" stands for the row letter, "%s" for the symbol).
struct GridLayout {
    std::string rows{};
    std::string order{};
    std::string cycle{};
    /// Dials write their row letter before the symbol in the answer ("b3"); grids do not ("g").
    bool answerWithRow = false;
    std::string pictureName = "%r%s";
    std::string answerName = "%r_answer";
    std::string tapOp = "Onclick_%r%s";

    /// Dials of five positions, "1" to "5" in field and tap order, each starting at 1.
    static GridLayout Dials(std::string rows);
    /// `pattern` with the row letter of `row` and `symbol` filled in.
    std::string Name(const std::string& pattern, std::size_t row, char symbol = '\0') const;
};

/// Rows of pictures of which each row shows exactly one. A tap on the shown picture steps its row
/// to the next symbol of the cycle, and the row's answer string names what the row shows. It
/// serves the colour grids (one colour letter per picture) and the clock dials. The lock owns its
/// pictures and answers; the controller's class table binds them as authored fields by name.
class ColorGridLock {
  public:
    ColorGridLock() = default;
    /// Sizes the lock for `layout`; the pictures are bound afterwards.
    explicit ColorGridLock(GridLayout layout);

    const GridLayout& layout() const { return layout_; }
    std::size_t RowCount() const { return layout_.rows.size(); }
    char StartSymbol() const { return layout_.cycle.empty() ? '\0' : layout_.cycle.front(); }
    /// The symbol that follows `symbol` in the cycle (the first after the last).
    char Next(char symbol) const;
    /// The answer a row reads when it shows `symbol`.
    std::string AnswerFor(std::size_t row, char symbol) const;

    /// Shows the picture of `symbol` in `row` and hides the others, in field order, then writes
    /// the row's answer.
    void Set(std::size_t row, char symbol);
    /// A tap on the picture of `tapped` in `row`: the row moves on to the next symbol.
    void Advance(std::size_t row, char tapped) { Set(row, Next(tapped)); }
    /// Every row back to the starting symbol, pictures and answers, in row order.
    void ResetAll();

    /// Compares the rows' answers in row order with `solution`, one symbol per row. A solution
    /// of the wrong length never matches.
    bool Matches(std::string_view solution) const;
    /// The picture each row shows now, in row order (what a wrong entry shakes).
    std::vector<engine::ObjectRef> ShownPictures() const;

    /// pictures[row][i] shows symbol layout().order[i].
    std::vector<std::vector<engine::ObjectRef>> pictures;
    /// What each row shows now, as its answer field reads.
    std::vector<std::string> answers;

  private:
    GridLayout layout_;
};

} // namespace game
