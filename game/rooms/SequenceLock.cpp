#include "game/rooms/SequenceLock.h"

namespace game {

SequenceLock::SequenceLock(std::vector<std::string> tokens) {
    for (const std::string& t : tokens)
        solution_ += t;
    if (!tokens.empty()) final_ = tokens.back();
}

std::vector<std::string> SequenceLock::Letters(std::string_view letters) {
    std::vector<std::string> tokens;
    for (char c : letters)
        tokens.emplace_back(1, c);
    return tokens;
}

bool SequenceLock::Press(std::string& buffer, std::string_view token) const {
    buffer.append(token);
    if (final_.empty() || token != final_) return false;
    return buffer.find(solution_) != std::string::npos;
}

} // namespace game
