/*
 * Reads the movement axes and the named button rows each frame and writes them to the Animal on
 * the same object. Awake looks the rows up once; Update then shapes the axes, and SetInput settles
 * the sprint, turns the axes into a direction seen from the camera and copies the buttons over.
 * The push is measured before shaping, so shaping changes the camera-relative heading but not its
 * strength.
 */
#include "game/core/AnimalInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/core/Animal.h"
#include "game/core/CameraUtil.h"
#include "game/core/Player.h"

namespace Fernwick::Game {

std::vector<InputRow> AnimalInput::DefaultRows() {
    auto row = [](const char* name, const char* input, InputButton mode) {
        InputRow r;
        r.name = name;
        r.input = input;
        r.GetPressed = mode;
        return r;
    };
    return {row("Attack1", "Fire1", InputButton::Press), row("Attack2", "Fire2", InputButton::Press),
            row("Action", "Action", InputButton::Down),  row("Jump", "Jump", InputButton::Press),
            row("Shift", "Sprint", InputButton::Press),  row("Fly", "Fly", InputButton::Down),
            row("Down", "Down", InputButton::Press),     row("Dodge", "Dodge", InputButton::Down),
            row("Death", "Death", InputButton::Down),    row("Stun", "Stun", InputButton::Down),
            row("Damaged", "Damaged", InputButton::Down), row("Speed1", "Speed1", InputButton::Down),
            row("Speed2", "Speed2", InputButton::Down),  row("Speed3", "Speed3", InputButton::Down)};
}

InputRow* AnimalInput::FindInput(const std::string& name) {
    for (auto& r : inputs)
        if (r.name == name) return &r;
    return nullptr;
}

bool AnimalInput::GetInput(const std::string& name) const {
    for (auto& r : inputs)
        if (r.name == name) return r.GetInput();
    // An unknown name reads as not pressed, and of two rows with the same name the first counts.
    return false;
}

bool AnimalInput::IsActive(const std::string& name) const {
    for (auto& r : inputs)
        if (r.name == name) return r.active;
    return false;
}

void AnimalInput::EnableInput(const std::string& name, bool value) {
    if (auto* r = FindInput(name)) r->active = value;
}

void AnimalInput::Awake() {
    // Rows may name virtual buttons no device feeds yet (stun, dodge…): declare them, so a
    // read is a plain "not pressed".
    auto& input = engine::Input::System();
    for (auto& r : inputs)
        if (r.type == InputType::Input && !r.input.empty() && !input.HasButton(r.input)) input.DefineButton(r.input, {});
    character = GetComponent<Animal>();
    // These point into inputs, so adding or removing rows after this can leave them dangling. A
    // row that is not there gives null and is passed over later.
    Attack1 = FindInput("Attack1");
    Attack2 = FindInput("Attack2");
    Action = FindInput("Action");
    Jump = FindInput("Jump");
    Shift = FindInput("Shift");
    Fly = FindInput("Fly");
    Down = FindInput("Down");
    Dodge = FindInput("Dodge");
    Death = FindInput("Death");
    Stun = FindInput("Stun");
    Damaged = FindInput("Damaged");
    Speed1 = FindInput("Speed1");
    Speed2 = FindInput("Speed2");
    Speed3 = FindInput("Speed3");
    player = GetComponent<Player>();
}

void AnimalInput::Start() { m_Cam = MainCameraTransform(); }

void AnimalInput::OnDisable() {
    // The Animal keeps its last axis, so without this it would walk on with nobody steering.
    if (character) character->MovementAxis = engine::Vec3(0);
}

void AnimalInput::ShapeAxes(float& hh, float& vv) {
    // A mostly sideways push becomes purely sideways. Then h loses a dead zone of 0.2, and on a
    // diagonal what exceeds 0.55 is cut to a fifth: h 1.0 with v 0.6 becomes 0.8, then 0.6.
    if (std::abs(hh) > 0.75f && std::abs(vv) < 0.5f) vv = 0;
    if (std::abs(hh) < 0.2f) hh = 0;
    else if (hh > 0.2f) hh -= 0.2f;
    else if (hh < -0.2f) hh += 0.2f;
    if (std::abs(hh) > 0.55f && std::abs(vv) > 0.5f) {
        if (hh > 0.55f) hh = 0.55f + (hh - 0.55f) * 0.2f;
        else if (hh < -0.55f) hh = -0.55f + (hh + 0.55f) * 0.2f;
    }
}

void AnimalInput::Update() {
    h = engine::Input::GetAxisRaw(Horizontal);
    v = alwaysForward ? 1.0f : engine::Input::GetAxisRaw(Vertical);
    if (!std::isfinite(h)) h = 0;
    if (!std::isfinite(v)) v = 0;
    push = std::min(1.0f, std::hypot(ActiveHorizontal ? h : 0.0f, ActiveVertical ? v : 0.0f));
    ShapeAxes(h, v);
    if (!ActiveVertical) v = 0;
    if (!ActiveHorizontal) h = 0;
    if (character) SetInput();
}

void AnimalInput::SetInput() {
    if (Shift && Shift->active) {
        if (Shift->GetInput() && player && player->Energy() > 2) {
            player->speedUpActivated = true;
            character->Shift = true;
            // Eases the steering at a sprint while keeping its sign: 0.8 becomes 0.576. In camera
            // mode the length is restored below, so this only narrows the angle.
            h = h * 0.9f * std::abs(h);
        } else {
            character->Shift = false;
            if (player) player->speedUpActivated = false;
        }
    }
    if (!cameraBaseInput) {
        character->Move(engine::Vec3(h, 0, v), false);
    } else {
        engine::Vec3 dir;
        if (m_Cam && m_Cam->gameObject().IsAlive()) {
            // On the ground plane: a camera pitched steeply down (close behind the deer in a
            // stream bed) must not shrink the stick's push into a crawl.
            engine::Vec3 fwd = m_Cam->forward(), right = m_Cam->right();
            fwd.y = 0;
            right.y = 0;
            // A camera looking straight down has no forward left on the ground plane, so it is
            // rebuilt from the right axis.
            if (glm::length(fwd) < 1e-3f) fwd = glm::cross(right, engine::Vec3(0, 1, 0));
            m_CamForward = engine::math::Normalized(fwd);
            dir = v * m_CamForward + h * engine::math::Normalized(right);
        } else {
            dir = v * engine::math::Forward() + h * engine::math::Right();
        }
        const float length = glm::length(dir);
        // Gives back the strength lost to shaping: a full push to the right was cut to 0.8 and
        // returns to length 1. The test avoids dividing by zero when the stick is at rest.
        if (length > 1e-4f) dir *= push / length;
        m_Move = dir;
        character->Move(dir, true);
    }
    auto pass = [](InputRow* row, bool& target) {
        // An inactive row leaves the Animal's flag as it is instead of clearing it, so a flag set
        // by other code survives.
        if (row && row->active) target = row->GetInput();
    };
    pass(Attack1, character->Attack1);
    pass(Attack2, character->Attack2);
    pass(Action, character->Action);
    pass(Jump, character->Jump);
    pass(Stun, character->Stun);
    pass(Death, character->Death);
    pass(Damaged, character->Damaged);
    pass(Speed1, character->Speed1);
    pass(Speed2, character->Speed2);
    pass(Speed3, character->Speed3);
}

} // namespace Fernwick::Game
