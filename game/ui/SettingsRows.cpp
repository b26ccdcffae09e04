#include "game/ui/SettingsRows.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/ui/ModalWindow.h"

namespace Fernwick::Menu::Settings {

namespace {
int Sign(float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; }
} // namespace

void SettingsRows::Focus(int index) {
    if (rows.empty()) return;
    focused_ = std::clamp(index, 0, int(rows.size()) - 1);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].highlight) rows[i].highlight->SetActive(int(i) == focused_);
}

void SettingsRows::OnEnable() {
    // Whatever is held as the screen opens does not count as a press.
    lastX_ = Sign(engine::Input::GetAxisRaw("Horizontal"));
    lastY_ = Sign(engine::Input::GetAxisRaw("Vertical"));
    Focus(0);
}

void SettingsRows::Update() {
    if (rows.empty()) return;
    int x = Sign(engine::Input::GetAxisRaw("Horizontal"));
    int y = Sign(engine::Input::GetAxisRaw("Vertical"));
    // A window opened over the settings (the ad privacy form) takes the keys.
    if (auto* own = GetComponent<ModalWindow>(); own && ModalWindow::Top() != own) {
        lastX_ = x;
        lastY_ = y;
        return;
    }
    // Rows run top to bottom: up is the previous one.
    if (y != 0 && y != lastY_) Focus(focused_ - y);
    if (x != 0 && x != lastX_) {
        const Row& row = rows[size_t(focused_)];
        engine::Button* b = x < 0 ? row.left : row.right;
        if (b && b->interactable) b->onClick.Invoke();
    }
    lastX_ = x;
    lastY_ = y;
}

} // namespace Fernwick::Menu::Settings
