#pragma once
// A window that takes the whole screen while it is shown: it comes up above every widget
// shown before it (its dimmer then takes the presses meant for them), and key presses go
// only to the buttons of the topmost open window, as do the arrows' focus ring and Enter.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"

namespace Fernwick::Menu {

class ModalWindow : public engine::Component {
public:
    // Every window takes the arrows' focus while it is on top.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Of the current engine's scene.
    static bool AnyOpen();
    // Of the open windows on the canvas drawn on top, the one shown last; or none.
    static ModalWindow* Top();
};

// The engine's open windows, and which named inputs already pressed a button this frame.
class ModalStack : public engine::EngineSystem {
public:
    static ModalStack* Of(bool create);
    std::vector<ModalWindow*> open;
    std::unordered_map<std::string, long long> takenInFrame;
};

} // namespace Fernwick::Menu
