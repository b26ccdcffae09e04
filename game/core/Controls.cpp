/*
 * Registers the world's named buttons and look axes with the input system and supplies the short
 * labels shown for them. DefineBindings does the registering, while HintFor reads its labels from
 * kBindings, so a changed key must be edited in both. BuyRow and Link build the numbered names for
 * registration and lookup alike, which keeps the two in step.
 */
#include "game/core/Controls.h"

#include <string_view>

#include "engine/input/Input.h"

namespace Fernwick::Game::Controls {

namespace {
// Display text only; nothing is bound from these strings. An empty pad gives an empty hint on a
// controller.
struct Binding {
    const char* button;
    const char* key;
    const char* pad;
};
// The keys must match DefineBindings and the pad names the window's input bridge.
constexpr Binding kBindings[] = {
    {BITE, "J", "X"},      {JUMP, "Space", "A"},  {SPRINT, "Shift", "LB"}, {EAT, "E", "Y"},
    {PICK_UP, "Q", "RB"},  {BACK, "Esc", "B"},    {CONFIRM, "Enter", "A"}, {UPGRADES, "U", "Back"}, {EXTRA, "R", "Y"},
    {MAP, "M", "RS"},      {LOOKS, "L", "LS"},    {FAMILY, "H", ""},       {HUD_ACHIEVEMENTS, "T", ""},
    {FLIPPER_LEFT, "A", "LB"}, {FLIPPER_RIGHT, "D", "RB"},
    {SETTINGS, "O", "X"},  {MEADOW, "B", "Y"},    {ACHIEVEMENTS, "T", "Back"}, {FREE_PRIZE, "G", "LB"},
};
} // namespace

void DefineBindings() {
    using engine::KeyCode;
    auto& input = engine::Input::System();
    input.DefineButton(BITE, {KeyCode::J});
    input.DefineButton("Fire2", {KeyCode::K});
    input.DefineButton(EAT, {KeyCode::E});
    input.DefineButton(PICK_UP, {KeyCode::Q});
    input.DefineButton(UPGRADES, {KeyCode::U});
    input.DefineButton(MAP, {KeyCode::M});
    input.DefineButton(LOOKS, {KeyCode::L});
    input.DefineButton(FAMILY, {KeyCode::H});
    input.DefineButton(HUD_ACHIEVEMENTS, {KeyCode::T});
    input.DefineButton(EXTRA, {KeyCode::R});
    input.DefineButton(CONFIRM, {KeyCode::Return});
    input.DefineButton(BACK, {KeyCode::Escape});
    input.DefineButton(FLIPPER_LEFT, {KeyCode::A, KeyCode::LeftArrow, KeyCode::LeftShift});
    input.DefineButton(FLIPPER_RIGHT, {KeyCode::D, KeyCode::RightArrow, KeyCode::RightShift});
    input.DefineButton(SETTINGS, {KeyCode::O});
    input.DefineButton(MEADOW, {KeyCode::B});
    input.DefineButton(ACHIEVEMENTS, {KeyCode::T});
    input.DefineButton(FREE_PRIZE, {KeyCode::G});
    // Relies on the digit key codes being consecutive: i = 2 gives Alpha3 for "Buy3".
    for (int i = 0; i < BUY_ROW_KEYS; ++i) input.DefineButton(BuyRow(i), {KeyCode(int(KeyCode::Alpha1) + i)});
    // These share digits with the buy rows, so pressing 1 answers both "Buy1" and "Link1"; a
    // screen should read only its own names.
    for (int i = 0; i < LINK_KEYS; ++i) input.DefineButton(Link(i), {KeyCode(int(KeyCode::Alpha1) + i)});
    // Defined only if absent, so a repeated call leaves an existing definition alone. The empty
    // key list means no keyboard key drives it.
    if (!input.HasButton(GAMEPAD)) input.DefineButton(GAMEPAD, {});
    if (!input.HasAxis(LOOK_X)) input.DefineAxis(LOOK_X, {});
    if (!input.HasAxis(LOOK_Y)) input.DefineAxis(LOOK_Y, {});
}

bool GamepadInUse() {
    auto& input = engine::Input::System();
    // The existence test comes first, so asking before DefineBindings has run gives false without
    // querying an undefined button.
    return input.HasButton(GAMEPAD) && input.GetButton(GAMEPAD);
}

std::string BuyRow(int index) {
    // Index 0 gives "Buy1" and 8 gives "Buy9"; -1 or 9 gives an empty name.
    return index >= 0 && index < BUY_ROW_KEYS ? "Buy" + std::to_string(index + 1) : std::string();
}

std::string Link(int index) {
    return index >= 0 && index < LINK_KEYS ? "Link" + std::to_string(index + 1) : std::string();
}

// The table is searched first, then the digit names: BuyRow(2) yields "3" on the keyboard and
// nothing on a controller.
std::string HintFor(const std::string& button, bool gamepad) {
    for (const Binding& b : kBindings)
        if (button == b.button) return gamepad ? b.pad : b.key;
    // Digits have no controller button.
    for (int i = 0; i < BUY_ROW_KEYS; ++i)
        if (button == BuyRow(i) || button == Link(i)) return gamepad ? std::string() : std::to_string(i + 1);
    return {};
}

} // namespace Fernwick::Game::Controls
