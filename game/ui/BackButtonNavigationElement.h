#pragma once
// A panel with a back button that returns to the previous exclusive panel. The back button
// also answers Escape, the gamepad's back button and the window's back gesture.
#include "game/ui/NavigationElement.h"

namespace Fernwick::Menu {

class BackButtonNavigationElement : public NavigationElement {
public:
    engine::Button* backButton = nullptr;

    void Start() override;
    void Open() override;
};

} // namespace Fernwick::Menu
