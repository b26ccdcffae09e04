/*
 * Turns key, pointer, text and virtual input into states that hold still for a frame. Setters only
 * record what is wanted: a Control keeps the level and the edges since its last latch, while
 * pointer and text wait in pending members. BeginFrame lets the sources write, latches the keys,
 * then derives buttons and axes from them, so its order matters. Getters read those results.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void InputSystem::Control::Set(bool value) {
    // Edges are remembered apart from the level, so a press undone before the next Latch still
    // leaves its mark. Repeating the current value records nothing.
    if (value && !desired) pressedSince = true;
    if (!value && desired) releasedSince = true;
    desired = value;
}

void InputSystem::Control::Latch() {
    bool was = held;
    held = desired;
    // A tap between frames (Set(true), then Set(false) from rest) leaves held false but
    // pressedSince true, so down and up both become true for this frame.
    down = (held && !was) || (!was && pressedSince);
    up = (!held && was) || (!held && pressedSince && !was) || (was && releasedSince && held);
    // A release and re-press between frames of a held control counts as both edges.
    if (was && held && releasedSince) down = true;
    pressedSince = releasedSince = false;
}

InputSystem::InputSystem() { ResetBindings(); }

// Clearing also drops virtual presses, analog values and names added by callers. Key states stay,
// so a button whose key remains held reports down again at the next frame.
void InputSystem::ResetBindings() {
    axes_.clear();
    buttons_.clear();
    AxisBinding h;
    h.positive = {KeyCode::D, KeyCode::RightArrow};
    h.negative = {KeyCode::A, KeyCode::LeftArrow};
    DefineAxis("Horizontal", h);
    AxisBinding v;
    v.positive = {KeyCode::W, KeyCode::UpArrow};
    v.negative = {KeyCode::S, KeyCode::DownArrow};
    DefineAxis("Vertical", v);
    DefineAxis("Mouse X", {});
    DefineAxis("Mouse Y", {});
    axes_["Mouse X"].pointerX = true;
    axes_["Mouse Y"].pointerY = true;
    DefineButton("Jump", {KeyCode::Space});
    DefineButton("Fire1", {KeyCode::J, KeyCode::Mouse0});
    DefineButton("Fire2", {KeyCode::K, KeyCode::Mouse1});
    DefineButton("Eat", {KeyCode::E});
    DefineButton("Flying", {KeyCode::F});
    DefineButton("Sprint", {KeyCode::LeftShift, KeyCode::RightShift});
    DefineButton("Submit", {KeyCode::Return});
    DefineButton("Cancel", {KeyCode::Escape});
}

void InputSystem::DefineAxis(const std::string& name, AxisBinding binding) {
    auto& a = axes_[name];
    // Only the binding changes: the smoothed value, virtual value and pointer flags of an existing
    // axis survive.
    a.binding = std::move(binding);
}

void InputSystem::DefineButton(const std::string& name, std::vector<KeyCode> keys) {
    buttons_[name].keys = std::move(keys);
}

void InputSystem::WarnOnce(const std::string& what, const std::string& name) {
    if (warned_.insert(what + "\n" + name).second) Log::Warning(what + " '" + name + "'");
}

const InputSystem::Control& InputSystem::Key(KeyCode key) const {
    static const Control none{};
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount ? keys_[i] : none;
}

void InputSystem::BeginFrame() {
    // Polling first lets device input count in this same frame. A source must not add or remove
    // sources inside Poll, since that would invalidate this loop's iterators.
    for (auto& s : sources_) s->Poll(*this);

    for (auto& k : keys_) k.Latch();
    pointerPrevious_ = pointer_;
    pointer_ = pointerWanted_;
    pointerDelta_ = pointer_ - pointerPrevious_;
    typedFrame_ = std::move(typedPending_);
    // A moved-from string has an unspecified value, so it is emptied before new text is appended.
    typedPending_.clear();

    for (auto& [name, b] : buttons_) {
        bool was = b.held;
        b.virtualPress.Latch();
        bool held = b.virtualPress.held, anyDown = b.virtualPress.down;
        for (KeyCode k : b.keys) {
            held = held || Key(k).held;
            anyDown = anyDown || Key(k).down;
        }
        b.held = held;
        // Edges belong to the button as a whole: pressing J while the left mouse button already
        // holds Fire1 gives no second down. A tap within one frame never shows as held, so anyDown
        // supplies both its edges.
        b.down = !was && (held || anyDown);
        b.up = (was && !held) || (!was && !held && anyDown);
    }

    // Without a current engine dt is 0: smoothing makes no progress, while raw values still follow
    // the keys.
    float dt = Engine::HasCurrent() ? Engine::Current().TimeData().unscaledDeltaTime : 0;
    for (auto& [name, a] : axes_) UpdateAxis(a, dt);
}

void InputSystem::UpdateAxis(Axis& a, float dt) {
    if (a.pointerX || a.pointerY) {
        // Pixels to the small per-frame values mouse-look code expects.
        a.raw = a.smoothed = (a.pointerX ? pointerDelta_.x : pointerDelta_.y) * 0.1f;
        return;
    }
    // Several keys for one direction count once and opposite directions cancel, so this ends as
    // -1, 0 or 1.
    float keys = 0;
    for (KeyCode k : a.binding.positive)
        if (Key(k).held) {
            keys += 1;
            break;
        }
    for (KeyCode k : a.binding.negative)
        if (Key(k).held) {
            keys -= 1;
            break;
        }
    float analog = std::fabs(a.virtualValue) < a.binding.dead ? 0 : a.virtualValue;
    // With D held, an analog 0.5 loses to the keys, while a full -1 or 1 wins the tie. Writing
    // smoothed as well makes later easing start from the analog value.
    if (analog != 0 && std::fabs(analog) >= std::fabs(keys)) {
        a.raw = analog;
        a.smoothed = analog;
        return;
    }
    a.raw = keys;
    if (keys != 0) {
        // With smoothed 0.6, keys -1, sensitivity 3 and dt 0.02, snap first zeroes the value and
        // the step then gives -0.06. The max keeps a negative sensitivity from producing a
        // backward step.
        if (a.binding.snap && a.smoothed * keys < 0) a.smoothed = 0;
        a.smoothed = math::MoveTowards(a.smoothed, keys, std::max(0.0f, a.binding.sensitivity) * dt);
    } else {
        a.smoothed = math::MoveTowards(a.smoothed, 0, std::max(0.0f, a.binding.gravity) * dt);
    }
}

const InputSystem::Axis* InputSystem::FindAxis(const std::string& name) {
    auto it = axes_.find(name);
    if (it != axes_.end()) return &it->second;
    WarnOnce("Input: unknown axis", name);
    return nullptr;
}

const InputSystem::Button* InputSystem::FindButton(const std::string& name) {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) return &it->second;
    WarnOnce("Input: unknown button", name);
    return nullptr;
}

float InputSystem::GetAxis(const std::string& name) {
    const Axis* a = FindAxis(name);
    return a ? a->smoothed : 0;
}

float InputSystem::GetAxisRaw(const std::string& name) {
    const Axis* a = FindAxis(name);
    return a ? a->raw : 0;
}

bool InputSystem::GetButton(const std::string& name) {
    const Button* b = FindButton(name);
    return b && b->held;
}

bool InputSystem::GetButtonDown(const std::string& name) {
    const Button* b = FindButton(name);
    return b && b->down;
}

bool InputSystem::GetButtonUp(const std::string& name) {
    const Button* b = FindButton(name);
    return b && b->up;
}

bool InputSystem::GetKey(KeyCode key) const { return Key(key).held; }
bool InputSystem::GetKeyDown(KeyCode key) const { return Key(key).down; }
bool InputSystem::GetKeyUp(KeyCode key) const { return Key(key).up; }

bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Control& c) { return c.held; });
}
bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Control& c) { return c.down; });
}

// Relies on Mouse0 to Mouse2 being consecutive codes; other buttons become None, which Key reads
// as not held.
static KeyCode MouseKey(int button) {
    return button >= 0 && button <= 2 ? KeyCode(int(KeyCode::Mouse0) + button) : KeyCode::None;
}
bool InputSystem::GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
bool InputSystem::GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
bool InputSystem::GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }

void InputSystem::SetKey(KeyCode key, bool held) {
    int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) {
        WarnOnce("Input: key code out of range", std::to_string(i));
        return;
    }
    keys_[i].Set(held);
}

void InputSystem::PressButton(const std::string& name) { buttons_[name].virtualPress.Set(true); }

void InputSystem::ReleaseButton(const std::string& name) {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) it->second.virtualPress.Set(false);
}

void InputSystem::SetVirtualAxis(const std::string& name, float value) {
    if (!std::isfinite(value)) {
        WarnOnce("Input: non-finite value for axis", name);
        value = 0;
    }
    axes_[name].virtualValue = std::clamp(value, -1.0f, 1.0f);
}

void InputSystem::SetPointer(Vec2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        WarnOnce("Input: non-finite pointer position", "pointer");
        return;
    }
    pointerWanted_ = position;
}

void InputSystem::SetPointer(Vec2 position, bool pressed) {
    SetPointer(position);
    // The press is recorded even when a non-finite position was rejected; the pointer then keeps
    // its last wanted place.
    SetKey(KeyCode::Mouse0, pressed);
}

void InputSystem::AddTypedText(const std::string& utf8) { typedPending_ += utf8; }

// Going through Set lets the next BeginFrame report the up edges. Smoothed axes then ease back by
// gravity instead of dropping to 0.
void InputSystem::ReleaseAll() {
    for (auto& k : keys_) k.Set(false);
    for (auto& [n, b] : buttons_) b.virtualPress.Set(false);
    for (auto& [n, a] : axes_) a.virtualValue = 0;
}

InputSource* InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    InputSource* raw = source.get();
    if (raw) sources_.push_back(std::move(source));
    return raw;
}

void InputSystem::RemoveSource(InputSource* source) {
    // Erasing destroys the source, so the pointer AddSource returned is dead afterwards.
    std::erase_if(sources_, [source](auto& s) { return s.get() == source; });
}

} // namespace engine
