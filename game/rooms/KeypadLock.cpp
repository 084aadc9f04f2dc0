/*
 * Works a keypad that keeps no state of its own: the position and the template belong to the
 * caller and are reached by reference, so Reset has to run before the first key.
 */
#include "game/rooms/KeypadLock.h"

#include "engine/scene/Components.h"

namespace game {

std::string KeypadLock::Shown() const {
    const engine::Text* t = display_.GetText();
    return t ? t->text : "";
}

void KeypadLock::Show(const std::string& text) const {
    if (engine::Text* t = display_.GetText()) t->text = text;
}

void KeypadLock::Reset() {
    at_ = 0;
    blank_ = Shown();
}

void KeypadLock::Press(char key) {
    std::string text = Shown();
    if (text == kCleared) return;
    if (text == kError) {
        text = blank_;
        at_ = 0;
    }
    // A four-character display takes keys at positions 0 to 3; at 4 the key is dropped. Without a
    // text object Shown gives an empty string, so the key ends here too.
    if (at_ < 0 || static_cast<std::size_t>(at_) >= text.size()) return;
    text[static_cast<std::size_t>(at_)] = key;
    Show(text);
    ++at_;
}

void KeypadLock::Clear() {
    if (Shown() == kCleared) return;
    Show(blank_);
    at_ = 0;
}

bool KeypadLock::Enter(const std::string& code) {
    const std::string text = Shown();
    if (text == kCleared || text != code) return false;
    Show(kCleared);
    return true;
}

} // namespace game
