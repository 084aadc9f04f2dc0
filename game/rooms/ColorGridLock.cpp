#include "game/rooms/ColorGridLock.h"

namespace game {

ColorGridLock::ColorGridLock(std::vector<Row> rows, std::string order, std::string cycle)
    : rows_(std::move(rows)), order_(std::move(order)), cycle_(std::move(cycle)) {}

char ColorGridLock::Next(char symbol) const {
    std::size_t at = cycle_.find(symbol);
    if (at == std::string::npos) return StartSymbol();
    return cycle_[(at + 1) % cycle_.size()];
}

void ColorGridLock::Set(std::size_t row, char symbol) {
    if (row >= rows_.size()) return;
    Row& r = rows_[row];
    for (std::size_t i = 0; i < r.pictures.size() && i < order_.size(); ++i)
        if (r.pictures[i]) r.pictures[i]->SetShown(order_[i] == symbol);
    if (r.answer) *r.answer = r.answerPrefix + symbol;
}

void ColorGridLock::ShowStart(std::size_t row) {
    if (row >= rows_.size()) return;
    Row& r = rows_[row];
    for (std::size_t i = 0; i < r.pictures.size() && i < order_.size(); ++i)
        if (r.pictures[i]) r.pictures[i]->SetShown(order_[i] == StartSymbol());
}

void ColorGridLock::ShowStartAll() {
    for (std::size_t r = 0; r < rows_.size(); ++r)
        ShowStart(r);
}

void ColorGridLock::ResetAnswers() {
    for (Row& r : rows_)
        if (r.answer) *r.answer = r.answerPrefix + StartSymbol();
}

bool ColorGridLock::Matches(std::string_view solution) const {
    if (solution.size() != rows_.size()) return false;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        if (!row.answer || *row.answer != row.answerPrefix + solution[r]) return false;
    }
    return true;
}

} // namespace game
