#pragma once
// Lets a named input (a key or a game-controller button) press the on-screen button it sits
// on, and shows that key in a small badge in the button's corner, named for the device in use.
//
// The press counts only while the button can be clicked and is not covered: a button of a
// window only while that window is the topmost open one, any other only while no window is
// open. One press acts once: the first button to take it in a frame keeps it, so Escape that
// opens the pause screen does not also close it. While the arrows' focus ring shows, Enter is
// the focused button's (engine::FocusNavigator); a confirm button is its window's first focus.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}

namespace Fernwick::Menu {

class ModalWindow;

class ButtonKey : public engine::Component {
public:
    std::string buttonName;
    // Also shows the hint on a widget that is not a Button (the on-screen stick's buttons).
    bool hintOnly = false;

    // Adds the key (and its badge) to a button or widget object.
    static ButtonKey* Attach(engine::GameObject& object, const std::string& buttonName, bool hintOnly = false);

    void Start() override;
    void Update() override;

    // Whether a press now would reach this button.
    bool Reachable() const;

private:
    engine::Button* button_ = nullptr;
    ModalWindow* window_ = nullptr;
    engine::Text* badge_ = nullptr;
    int shownFor_ = -1;  // 0 keyboard, 1 gamepad
    std::string shownName_;
};

} // namespace Fernwick::Menu
