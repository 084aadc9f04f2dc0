/*
 * Converts dials into the rows handed to the ColorGridLock base, along with the position string.
 */
#include "game/rooms/DialLock.h"

namespace game {

DialLock::DialLock(std::string_view rowLetters, const std::vector<Dial>& dials)
    : ColorGridLock(Rows(rowLetters, dials), std::string(kPositions), std::string(kPositions)) {}

// Static, so it can run before the base is constructed.
std::vector<ColorGridLock::Row> DialLock::Rows(std::string_view rowLetters,
                                               const std::vector<Dial>& dials) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < dials.size(); ++i) {
        Row r;
        r.pictures.assign(dials[i].faces.begin(), dials[i].faces.end());
        r.answer = dials[i].answer;
        // A dial beyond the last letter keeps the default prefix.
        if (i < rowLetters.size()) r.answerPrefix = std::string(1, rowLetters[i]);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace game
