/*
 * Lets a named input press a UI button and shows its hint in a badge. Attach creates the component
 * and badge, Start looks up the button and the enclosing window, and Update refreshes the hint
 * before it decides whether a press becomes a click.
 */
#include "game/ui/ButtonKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Menu {

ButtonKey* ButtonKey::Attach(engine::GameObject& object, const std::string& buttonName, bool hintOnly) {
    auto* key = object.AddComponent<ButtonKey>();
    key->buttonName = buttonName;
    key->hintOnly = hintOnly;
    key->badge_ = UiKit::Label(object.transform(), "KeyHint", "", UiRect{{1, 0}, {1, 0}, {-33, 12}, {60, 20}}, 15,
                               {1, 1, 1, 0.85f});
    key->badge_->alignment = engine::TextAnchor::LowerRight;
    key->badge_->raycastTarget = false;
    return key;
}

void ButtonKey::Start() {
    // Hint only leaves this null, so Reachable is false and the badge shows without the press
    // doing anything.
    button_ = hintOnly ? nullptr : GetComponent<engine::Button>();
    window_ = GetComponentInParent<ModalWindow>();
    // Enter presses the focused button; until the arrows move it, that is this one.
    if (button_ && buttonName == Game::Controls::CONFIRM)
        if (auto* scope = GetComponentInParent<engine::FocusScope>(); scope && !scope->firstSelected)
            scope->firstSelected = button_;
}

bool ButtonKey::Reachable() const {
    if (!button_ || !button_->IsInteractable() || !gameObject().activeInHierarchy()) return false;
    // A button still popping in (scale near 0) is not there yet.
    if (transform().localScale().x < 0.5f) return false;
    // Inside a window, only the top one counts; outside, no window may be open.
    return window_ ? window_ == ModalWindow::Top() : !ModalWindow::AnyOpen();
}

void ButtonKey::Update() {
    const int device = Game::Controls::GamepadInUse() ? 1 : 0;
    if (badge_ && (device != shownFor_ || buttonName != shownName_)) {
        shownFor_ = device;
        shownName_ = buttonName;
        badge_->text = Game::Controls::HintFor(buttonName, device == 1);
    }
    if (buttonName.empty() || !engine::Input::GetButtonDown(buttonName) || !Reachable()) return;
    // Enter already went to the button the focus ring is on.
    if (auto* nav = engine::FocusNavigator::Find(); nav && nav->TookThisFrame(buttonName)) return;
    // One press clicks one button per name. If two buttons share a name in frame 812, the first
    // records 812 and the second finds it and returns; an entry from frame 800 is simply
    // overwritten. It is recorded before the click, which may itself open or close windows.
    auto* stack = ModalStack::Of(true);
    const long long frame = engine::Time::frameCount();
    auto [it, fresh] = stack->takenInFrame.try_emplace(buttonName, frame);
    if (!fresh && it->second == frame) return;
    it->second = frame;
    button_->onClick.Invoke();
}

} // namespace Fernwick::Menu
