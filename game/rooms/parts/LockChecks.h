#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Registry.h"
#include "game/rooms/ColorGridLock.h"

namespace game::room {

/// A sequence lock's button: the handler it calls and the token that handler appends.
using TokenButton = std::pair<std::string, std::string>;

/// Problems with a sequence lock's authored solution: not authored, not made of the buttons'
/// tokens, or needing a button that no object of the template calls.
void CheckSequenceSolution(const engine::AuthoredController& authored, const std::string& field,
                           const std::vector<TokenButton>& buttons,
                           std::vector<std::string>& problems);

/// Problems with a grid or dial lock's authored solution: not authored, not one symbol of the
/// cycle per row, a symbol that a row cannot reach with the template's tap buttons, or no button
/// that calls the comparing handler.
void CheckGridSolution(const engine::AuthoredController& authored, const std::string& field,
                       const GridLayout& layout, const std::string& okOp,
                       std::vector<std::string>& problems);

/// Problems with a digit-wheel lock's authored solution: not authored, not one digit per wheel
/// face, a wheel that must turn but that no button of the template turns (by its index), or no
/// button that calls the comparing handler.
void CheckWheelSolution(const engine::AuthoredController& authored, const std::string& field,
                        const std::string& facesField, const std::string& turnOp,
                        const std::string& enterOp, std::vector<std::string>& problems);

/// Problems with a keypad's authored code: not authored, not as long as the display's authored
/// text, a character that no key of the template enters, or no button that calls the comparing
/// handler.
void CheckKeypadSolution(const engine::AuthoredController& authored, const std::string& field,
                         const std::string& displayField, const std::string& keyOp,
                         const std::string& enterOp, std::vector<std::string>& problems);

/// The checks above as class checks. Made here, once, rather than as a lambda of each room class.
engine::ClassCheck SequenceSolutionCheck(std::string field, std::vector<TokenButton> buttons);
engine::ClassCheck GridSolutionCheck(std::string field, GridLayout layout, std::string okOp);
engine::ClassCheck WheelSolutionCheck(std::string field, std::string facesField, std::string turnOp,
                                      std::string enterOp);
engine::ClassCheck KeypadSolutionCheck(std::string field, std::string displayField,
                                       std::string keyOp, std::string enterOp);
/// A lock's solution for the driver: the authored text of its solution field.
std::function<std::optional<std::string>(const std::map<std::string, engine::FieldValue>&)>
AuthoredSolution(std::string field);

/// The authored text of a value field, or nothing when the file does not bind it.
const std::string* AuthoredText(const std::map<std::string, engine::FieldValue>& values,
                                const std::string& field);

} // namespace game::room
