/*
 * Checks a series of presses against a solution made of tokens, which may be longer than one
 * character. The caller owns the press history; the lock holds only the solution, as tokens and as
 * joined text. Split and Letters produce token lists, and Press and Wrong judge what was entered.
 */
#include "game/rooms/SequenceLock.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace game {

SequenceLock::SequenceLock(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {
    for (const std::string& t : tokens_)
        solution_ += t;
    if (!tokens_.empty()) final_ = tokens_.back();
}

std::vector<std::string> SequenceLock::Letters(std::string_view letters) {
    std::vector<std::string> tokens;
    for (char c : letters)
        tokens.emplace_back(1, c);
    return tokens;
}

// Works from the end backwards, so each position knows whether the rest can be split. The longest
// workable token wins: "ab" with tokens "a", "b" and "ab" gives just "ab". An empty or
// unsplittable solution gives nullopt.
std::optional<std::vector<std::string>>
SequenceLock::Split(std::string_view solution, const std::vector<std::string>& tokens) {
    // reach[i]: solution[i..] splits into tokens; first[i]: the token that split starts with.
    std::vector<int> first(solution.size() + 1, -1);
    std::vector<bool> reach(solution.size() + 1, false);
    reach[solution.size()] = true;
    for (std::size_t i = solution.size(); i-- > 0;) {
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            const std::string& tok = tokens[t];
            if (tok.empty() || solution.substr(i, tok.size()) != tok) continue;
            if (!reach[i + tok.size()]) continue;
            if (first[i] < 0 || tok.size() > tokens[first[i]].size()) first[i] = int(t);
            reach[i] = true;
        }
    }
    if (solution.empty() || !reach[0]) return std::nullopt;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < solution.size(); i += tokens[first[i]].size())
        out.push_back(tokens[first[i]]);
    return out;
}

// For solution l2, l3, l4, the presses l5, l2 are not wrong, as l2 may begin a new try; l2, l5
// are.
bool SequenceLock::Wrong(const std::vector<std::string>& entered) const {
    // The latest n presses are the solution's first n tokens, for some n short of the whole.
    for (std::size_t n = 1; n < tokens_.size() && n <= entered.size(); ++n)
        if (std::equal(entered.end() - static_cast<std::ptrdiff_t>(n), entered.end(),
                       tokens_.begin()))
            return false;
    return true;
}

bool SequenceLock::Press(std::string& buffer, std::string_view token) const {
    buffer.append(token);
    if (final_.empty() || token != final_) return false;
    // The whole buffer is searched, so earlier stray presses do no harm.
    return buffer.find(solution_) != std::string::npos;
}

} // namespace game
