#include "game/ui/ModalWindow.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FocusNavigator.h"

namespace Fernwick::Menu {

ModalStack* ModalStack::Of(bool create) {
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::Engine& eng = engine::Engine::Current();
    return create ? &eng.GetOrAddSystem<ModalStack>() : eng.GetSystem<ModalStack>();
}

void ModalWindow::Awake() {
    if (!GetComponent<engine::FocusScope>()) gameObject().AddComponent<engine::FocusScope>();
}

void ModalWindow::OnEnable() {
    transform().SetAsLastSibling();
    if (auto* stack = ModalStack::Of(true)) {
        auto& open = stack->open;
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
        open.push_back(this);
    }
}

void ModalWindow::OnDisable() {
    if (auto* stack = ModalStack::Of(false)) {
        auto& open = stack->open;
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
    }
}

// Asked every frame by the world pointer: whether any is open, not which is in front.
bool ModalWindow::AnyOpen() {
    auto* stack = ModalStack::Of(false);
    return stack && !stack->open.empty();
}

ModalWindow* ModalWindow::Top() {
    auto* stack = ModalStack::Of(false);
    if (!stack) return nullptr;
    // The one drawn on top: a window on a higher canvas (the ad's consent form) covers one
    // shown after it on a lower one.
    ModalWindow* top = nullptr;
    int topOrder = 0;
    for (ModalWindow* w : stack->open) {
        const int order = engine::FocusNavigator::CanvasOrderOf(w->gameObject());
        if (!top || order >= topOrder) top = w, topOrder = order;
    }
    return top;
}

} // namespace Fernwick::Menu
