/*
 * Steps digits in the caller's wheel list and writes them to the faces as text. Reads compares the
 * faces, not the wheels, so ShowAll has to bring them into line first.
 */
#include "game/rooms/WheelLock.h"

#include <string>

#include "engine/scene/Components.h"

namespace game {

namespace {

void Show(const engine::ObjectRef& face, int digit) {
    if (engine::Text* t = face.GetText()) t->text = std::to_string(digit);
}

} // namespace

void WheelLock::ShowAll() const {
    for (std::size_t i = 0; i < faces_.size() && i < wheels_.size(); ++i)
        Show(faces_[i], wheels_[i]);
}

void WheelLock::Turn(int i) {
    if (!Has(i)) return;
    int& w = wheels_[static_cast<std::size_t>(i)];
    w = w + 1 > 9 ? 0 : w + 1;
    if (static_cast<std::size_t>(i) < faces_.size()) Show(faces_[static_cast<std::size_t>(i)], w);
}

bool WheelLock::Reads(const std::vector<engine::ObjectRef>& faces, std::string_view solution) {
    std::string shown;
    // A face without a text adds nothing: "1", none and "3" read as "13".
    for (const engine::ObjectRef& face : faces)
        if (const engine::Text* t = face.GetText()) shown += t->text;
    return shown == solution;
}

} // namespace game
