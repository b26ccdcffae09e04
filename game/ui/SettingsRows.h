#pragma once
// Keyboard and game-controller use of the settings screen: up and down (arrows, W/S, the
// stick or d-pad) move the focus between the selector rows, left and right press the focused
// row's arrow buttons. The focused row's highlight is shown, the others' hidden.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Fernwick::Menu::Settings {

class SettingsRows : public engine::Component {
public:
    struct Row {
        engine::GameObject* highlight = nullptr;
        engine::Button* left = nullptr;
        engine::Button* right = nullptr;
    };
    std::vector<Row> rows;

    int focused() const { return focused_; }
    void Focus(int index);

    void OnEnable() override;
    void Update() override;

private:
    int focused_ = 0;
    // The axes' last sign, so holding a direction steps once.
    int lastX_ = 0, lastY_ = 0;
};

} // namespace Fernwick::Menu::Settings
