/*
 * Keeps each row's pictures and its answer string in step. Taps and resets both end in Set, which
 * shows one symbol's picture and rewrites the answer through AnswerFor; Matches builds its
 * expected strings with the same function, so the two formats cannot drift apart.
 */
#include "game/rooms/ColorGridLock.h"

namespace game {

GridLayout GridLayout::Dials(std::string rows) {
    GridLayout l;
    l.rows = std::move(rows);
    l.order = l.cycle = "12345";
    l.answerWithRow = true;
    return l;
}

std::string GridLayout::Name(const std::string& pattern, std::size_t row, char symbol) const {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            char key = pattern[++i];
            // With rows "ab" and row 1, "%r_answer" becomes "b_answer". A key that cannot be
            // filled in adds nothing.
            if (key == 'r' && row < rows.size())
                out += rows[row];
            else if (key == 's' && symbol)
                out += symbol;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

// Members are initialised in declaration order, pictures and answers before layout_, so both sizes
// are read from the parameter before it is moved away. The body runs afterwards and can use
// layout_.
ColorGridLock::ColorGridLock(GridLayout layout)
    : pictures(layout.rows.size(), std::vector<engine::ObjectRef>(layout.order.size())),
      answers(layout.rows.size()), layout_(std::move(layout)) {
    for (std::size_t r = 0; r < answers.size(); ++r)
        answers[r] = AnswerFor(r, StartSymbol());
}

char ColorGridLock::Next(char symbol) const {
    const std::string& cycle = layout_.cycle;
    std::size_t at = cycle.find(symbol);
    // An empty cycle also leaves here, so the modulo below never divides by zero. In "12345", '5'
    // sits at 4 and wraps to '1'.
    if (at == std::string::npos) return StartSymbol();
    return cycle[(at + 1) % cycle.size()];
}

std::string ColorGridLock::AnswerFor(std::size_t row, char symbol) const {
    std::string a;
    if (layout_.answerWithRow && row < layout_.rows.size()) a += layout_.rows[row];
    a += symbol;
    return a;
}

void ColorGridLock::Set(std::size_t row, char symbol) {
    if (row >= pictures.size()) return;
    // A symbol missing from the order hides the whole row, yet the answer is still written.
    for (std::size_t i = 0; i < pictures[row].size(); ++i)
        pictures[row][i].SetShown(layout_.order[i] == symbol);
    answers[row] = AnswerFor(row, symbol);
}

void ColorGridLock::ResetAll() {
    for (std::size_t r = 0; r < RowCount(); ++r)
        Set(r, StartSymbol());
}

std::vector<engine::ObjectRef> ColorGridLock::ShownPictures() const {
    std::vector<engine::ObjectRef> shown;
    for (const auto& row : pictures)
        for (const engine::ObjectRef& p : row)
            if (p.IsShown()) shown.push_back(p);
    return shown;
}

bool ColorGridLock::Matches(std::string_view solution) const {
    if (solution.size() != RowCount()) return false;
    for (std::size_t r = 0; r < RowCount(); ++r)
        if (answers[r] != AnswerFor(r, solution[r])) return false;
    return true;
}

} // namespace game
