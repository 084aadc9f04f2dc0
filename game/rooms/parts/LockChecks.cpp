/*
 * Tests from authored data whether each lock's solution can be entered with the buttons its
 * objects offer, and appends a sentence to problems when it cannot. The four Check functions share
 * one path: fetch the solution text, compare its shape with the lock, then look for objects that
 * call the needed operations. The first failure ends a check, so each adds at most one problem.
 * The makers at the end wrap these checks as callbacks that carry their own settings.
 */
#include "game/rooms/parts/LockChecks.h"

#include <algorithm>

#include "game/rooms/SequenceLock.h"

namespace game::room {

namespace {

// Returns true with text pointing at the solution; otherwise text is null, one problem is added
// and the caller stops. The pointer leads into authored.values, so it must not outlive them.
bool Authored(const engine::AuthoredController& authored, const std::string& field,
              const std::string*& text, std::vector<std::string>& problems) {
    text = AuthoredText(authored.values, field);
    if (!text)
        problems.push_back("the lock's solution '" + field +
                           "' is not authored; add it to \"fields\"");
    return text != nullptr;
}

} // namespace

// Null covers both an absent field and one that holds something other than a string, since get_if
// yields null for another type. Callers therefore report a solution authored with the wrong type
// as not authored.
const std::string* AuthoredText(const std::map<std::string, engine::FieldValue>& values,
                                const std::string& field) {
    auto it = values.find(field);
    if (it == values.end()) return nullptr;
    return std::get_if<std::string>(&it->second);
}

void CheckSequenceSolution(const engine::AuthoredController& authored, const std::string& field,
                           const std::vector<TokenButton>& buttons,
                           std::vector<std::string>& problems) {
    const std::string* solution = nullptr;
    if (!Authored(authored, field, solution, problems)) return;
    std::vector<std::string> tokens;
    std::string known;
    // The tokens go to Split() in button order, while known gathers the same tokens, parted by
    // spaces, for the message alone.
    for (const auto& [op, token] : buttons) {
        tokens.push_back(token);
        known += (known.empty() ? "" : " ") + token;
    }
    auto split = SequenceLock::Split(*solution, tokens);
    if (!split) {
        problems.push_back("the lock's solution '" + field + "' \"" + *solution +
                           "\" is not made of its buttons' tokens (" + known + ")");
        return;
    }
    // Only tokens that the solution uses need a bound button. With the stone wall's buttons,
    // "twofor" splits into "two" and "for", so their two operations are looked up and an unbound
    // "six" raises no problem.
    for (const std::string& token : *split)
        for (const auto& [op, t] : buttons)
            if (t == token && !authored.bindsOp(op)) {
                problems.push_back("the lock's solution '" + field + "' needs token \"" + token +
                                   "\", but no object of this file calls '" + op + "'");
                return;
            }
}

void CheckGridSolution(const engine::AuthoredController& authored, const std::string& field,
                       const GridLayout& layout, const std::string& okOp,
                       std::vector<std::string>& problems) {
    const std::string* solution = nullptr;
    if (!Authored(authored, field, solution, problems)) return;
    // The solution holds one symbol per row, in row order. The lengths must agree before the loop,
    // which uses r as the index into both.
    if (solution->size() != layout.rows.size()) {
        problems.push_back("the lock's solution '" + field + "' \"" + *solution + "\" has " +
                           std::to_string(solution->size()) + " symbols for " +
                           std::to_string(layout.rows.size()) + " rows");
        return;
    }
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        char want = (*solution)[r];
        std::size_t at = layout.cycle.find(want);
        if (at == std::string::npos) {
            problems.push_back("the lock's solution '" + field + "': row " +
                               std::string(1, layout.rows[r]) + " wants '" + std::string(1, want) +
                               "', which is not one of \"" + layout.cycle + "\"");
            return;
        }
        // Each row starts at the cycle's first symbol; reaching `want` takes a tap on every
        // symbol before it.
        for (std::size_t i = 0; i < at; ++i) {
            // The operation's name depends on the row and on the symbol showing at that moment, so
            // each step has its own lookup. With the cycle "abc" and a wanted 'c', at is 2 and the
            // taps on 'a' and 'b' must be bound; a wanted 'a' needs no tap.
            std::string op = layout.Name(layout.tapOp, r, layout.cycle[i]);
            if (!authored.bindsOp(op)) {
                problems.push_back("the lock's solution '" + field + "': row " +
                                   std::string(1, layout.rows[r]) + " cannot reach '" +
                                   std::string(1, want) + "', no object of this file calls '" + op +
                                   "'");
                return;
            }
        }
    }
    // Reached once every row can show its symbol; the finished grid still needs an object that
    // submits it.
    if (!authored.bindsOp(okOp))
        problems.push_back("the lock's solution cannot be tried: no object of this file calls '" +
                           okOp + "'");
}

void CheckWheelSolution(const engine::AuthoredController& authored, const std::string& field,
                        const std::string& facesField, const std::string& turnOp,
                        const std::string& enterOp, std::vector<std::string>& problems) {
    const std::string* solution = nullptr;
    if (!Authored(authored, field, solution, problems)) return;
    // Without textsOf the count is 0, so a solution with any digits is reported as not fitting the
    // faces.
    const std::size_t faces = authored.textsOf ? authored.textsOf(facesField).size() : 0;
    const bool digits = std::all_of(solution->begin(), solution->end(),
                                    [](char ch) { return ch >= '0' && ch <= '9'; });
    // all_of is true for an empty text, so it is the length comparison that rejects an empty
    // solution when there are faces.
    if (!digits || solution->size() != faces) {
        problems.push_back("the lock's solution '" + field + "' \"" + *solution +
                           "\" is not one digit for each of the " + std::to_string(faces) +
                           " wheel faces of '" + facesField + "'");
        return;
    }
    // Every wheel starts at 0 when the app starts; one that must show another digit needs a
    // button that turns it.
    std::vector<engine::Arg> turned =
        authored.argsOf ? authored.argsOf(turnOp) : std::vector<engine::Arg>{};
    for (std::size_t i = 0; i < solution->size(); ++i) {
        // For "0350", wheels 0 and 3 already show their digits and are skipped, while wheels 1 and
        // 2 each need a turn button.
        if ((*solution)[i] == '0') continue;
        // The argument looked for is the wheel's index, not its digit. One button per wheel is
        // enough, because repeated turns step through the digits and wrap from 9 to 0.
        const engine::Arg want = static_cast<int>(i);
        if (std::find(turned.begin(), turned.end(), want) == turned.end()) {
            problems.push_back("the lock's solution '" + field + "' needs wheel " +
                               std::to_string(i) + " at " + std::string(1, (*solution)[i]) +
                               ", but no object of this file calls '" + turnOp + "' with " +
                               std::to_string(i));
            return;
        }
    }
    if (!authored.bindsOp(enterOp))
        problems.push_back("the lock's solution cannot be tried: no object of this file calls '" +
                           enterOp + "'");
}

void CheckKeypadSolution(const engine::AuthoredController& authored, const std::string& field,
                         const std::string& displayField, const std::string& keyOp,
                         const std::string& enterOp, std::vector<std::string>& problems) {
    const std::string* solution = nullptr;
    if (!Authored(authored, field, solution, problems)) return;
    std::vector<std::string> display =
        authored.textsOf ? authored.textsOf(displayField) : std::vector<std::string>{};
    // The display's starting text sets the expected length: a display that starts as "----" asks
    // for a four-character solution. Only the first text object counts, and having none counts as
    // length 0.
    const std::string shown = display.empty() ? "" : display.front();
    if (solution->size() != shown.size()) {
        problems.push_back("the lock's solution '" + field + "' \"" + *solution + "\" has " +
                           std::to_string(solution->size()) + " characters, but the display '" +
                           displayField + "' starts with " + std::to_string(shown.size()) + " (\"" +
                           shown + "\")");
        return;
    }
    std::vector<engine::Arg> keys =
        authored.argsOf ? authored.argsOf(keyOp) : std::vector<engine::Arg>{};
    for (char ch : *solution) {
        // Keys are compared as one-character strings, the form in which the key operation receives
        // them here. A repeated character finds the same key again, so "1221" needs only the keys
        // "1" and "2".
        const engine::Arg want = std::string(1, ch);
        if (std::find(keys.begin(), keys.end(), want) == keys.end()) {
            problems.push_back("the lock's solution '" + field + "' needs \"" + std::string(1, ch) +
                               "\", but no object of this file calls '" + keyOp + "' with it");
            return;
        }
    }
    // Typing the characters is not enough; an object must also call the operation that submits
    // them.
    if (!authored.bindsOp(enterOp))
        problems.push_back("the lock's solution cannot be tried: no object of this file calls '" +
                           enterOp + "'");
}

// The settings are taken by value and moved into the callback, which then owns them and can run
// long after this call returns. References to the parameters would dangle by then. The three
// makers below work the same way.
engine::ClassCheck SequenceSolutionCheck(std::string field, std::vector<TokenButton> buttons) {
    return [field = std::move(field), buttons = std::move(buttons)](
               const engine::AuthoredController& a, std::vector<std::string>& p) {
        CheckSequenceSolution(a, field, buttons, p);
    };
}

engine::ClassCheck GridSolutionCheck(std::string field, GridLayout layout, std::string okOp) {
    return [field = std::move(field), layout = std::move(layout), okOp = std::move(okOp)](
               const engine::AuthoredController& a, std::vector<std::string>& p) {
        CheckGridSolution(a, field, layout, okOp, p);
    };
}

engine::ClassCheck WheelSolutionCheck(std::string field, std::string facesField, std::string turnOp,
                                      std::string enterOp) {
    return [field = std::move(field), facesField = std::move(facesField),
            turnOp = std::move(turnOp), enterOp = std::move(enterOp)](
               const engine::AuthoredController& a, std::vector<std::string>& p) {
        CheckWheelSolution(a, field, facesField, turnOp, enterOp, p);
    };
}

engine::ClassCheck KeypadSolutionCheck(std::string field, std::string displayField,
                                       std::string keyOp, std::string enterOp) {
    return [field = std::move(field), displayField = std::move(displayField),
            keyOp = std::move(keyOp), enterOp = std::move(enterOp)](
               const engine::AuthoredController& a, std::vector<std::string>& p) {
        CheckKeypadSolution(a, field, displayField, keyOp, enterOp, p);
    };
}

// Unlike the checks, the returned function needs only the field values and reports no problem. It
// hands back a copy of the text, or an empty optional when the field is absent or not a string.
std::function<std::optional<std::string>(const std::map<std::string, engine::FieldValue>&)>
AuthoredSolution(std::string field) {
    return
        [field = std::move(field)](
            const std::map<std::string, engine::FieldValue>& values) -> std::optional<std::string> {
            if (const std::string* s = AuthoredText(values, field)) return *s;
            return std::nullopt;
        };
}

} // namespace game::room
