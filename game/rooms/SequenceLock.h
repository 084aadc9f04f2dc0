#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A sequence lock: every button press appends the button's token to a buffer (a public string of
/// the controller, starting each visit with its authored value, never cleared), and only the press
/// of the token that ends the solution tests whether the buffer now contains the whole solution,
/// anywhere in it. Wrong presses before the run do not matter; no sound reports a wrong entry.
///
/// The controller's press handler runs, in order: its gate, sound effect 1, its visual step, then
/// Press(); when Press() returns true it plays sound effect 0 and runs the opening steps. A press
/// of the final token that does not open it is a wrong entry (Wrong) unless the player may be
/// partway through the solution; the room shows it, and its press marks go out.
class SequenceLock {
  public:
    /// The solution as its tokens in order, e.g. {"e", "b", "h", "c", "f", "a"} or {"lu", "rd"}.
    explicit SequenceLock(std::vector<std::string> tokens);

    /// The tokens of a solution whose every token is one letter, written as one text ("ebhcfa").
    static std::vector<std::string> Letters(std::string_view letters);
    /// Splits an authored solution ("luldrdru") into the buttons' tokens, or nothing when the
    /// buttons cannot enter it. Where several splits exist, the one with the longest first
    /// tokens wins.
    static std::optional<std::vector<std::string>> Split(std::string_view solution,
                                                         const std::vector<std::string>& tokens);

    /// The solution as one text: the tokens joined ("ebhcfa").
    const std::string& Solution() const { return solution_; }
    /// The token whose press tests the buffer.
    const std::string& FinalToken() const { return final_; }

    /// Appends `token` to `buffer`. True when this press opens the lock: `token` is the final
    /// token and the buffer now contains the solution as a contiguous run.
    bool Press(std::string& buffer, std::string_view token) const;
    /// True when `entered` (the presses since the last wrong entry, the last one a press of the
    /// final token that did not open the lock) is a wrong entry: no run of its latest presses is
    /// the start of the solution, so the player cannot be partway through it.
    bool Wrong(const std::vector<std::string>& entered) const;
    /// The number of tokens in the solution.
    std::size_t Length() const { return tokens_.size(); }

  private:
    std::vector<std::string> tokens_;
    std::string solution_;
    std::string final_;
};

} // namespace game
