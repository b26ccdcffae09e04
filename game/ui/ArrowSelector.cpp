/*
 * Pairs each listener added in Start with its removal in OnDestroy, because the lambdas capture
 * this and must not outlive the selector.
 */
#include "game/ui/ArrowSelector.h"

namespace Fernwick::Menu::Settings {

void ArrowSelector::Start() {
    // Remembered apart from the public fields, so OnDestroy unwires the right buttons even if
    // those fields change.
    wiredRight_ = moveRightButton;
    wiredLeft_ = moveLeftButton;
    if (moveRightButton) rightId_ = moveRightButton->onClick.AddListener([this] { MoveRight(); });
    if (moveLeftButton) leftId_ = moveLeftButton->onClick.AddListener([this] { MoveLeft(); });
}

void ArrowSelector::OnDestroy() {
    if (auto* b = wiredRight_.Get()) b->onClick.RemoveListener(rightId_);
    if (auto* b = wiredLeft_.Get()) b->onClick.RemoveListener(leftId_);
}

} // namespace Fernwick::Menu::Settings
