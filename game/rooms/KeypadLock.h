#pragma once
#include <string>

#include "engine/scene/ObjectRef.h"

namespace game {

/// A keypad seen through its state: the display (a text object), the position of the next
/// digit and the display's authored text, the template whose placeholders the keys fill. The
/// display reads "CLEAR" once the code is entered, and then ignores every key.
class KeypadLock {
  public:
    KeypadLock(const engine::ObjectRef& display, int& at, std::string& blank)
        : display_(display), at_(at), blank_(blank) {}

    static constexpr const char* kCleared = "CLEAR";
    static constexpr const char* kError = "ERROR";

    /// On creation: the position goes to 0 and the display's text becomes the template.
    void Reset();
    /// A key: unless the display reads "CLEAR", fills the next placeholder with `key` (a full
    /// display ignores it; "ERROR" first brings the template back).
    void Press(char key);
    /// Clear: the template again (not once the code is entered).
    void Clear();
    /// Enter: when the display equals `code`, shows "CLEAR" and returns true; a wrong code, or
    /// a code entered before, changes nothing.
    bool Enter(const std::string& code);
    /// True once the code has been entered (the display reads "CLEAR").
    bool Cleared() const { return Shown() == kCleared; }

  private:
    std::string Shown() const;
    void Show(const std::string& text) const;

    const engine::ObjectRef& display_;
    int& at_;
    std::string& blank_;
};

} // namespace game
