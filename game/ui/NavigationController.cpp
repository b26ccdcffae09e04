#include "game/ui/NavigationController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/ui/NavigationElement.h"

namespace Fernwick::Menu {

std::vector<NavigationElement*> NavigationController::allNavigationElements;
std::vector<NavigationElement*> NavigationController::elementCallStack;

void NavigationController::Start() {
    allNavigationElements = engine::FindObjectsOfType<NavigationElement>(true);
    elementCallStack.clear();
    if (startElement) startElement->Open();
}

void NavigationController::OnDestroy() {
    allNavigationElements.clear();
    elementCallStack.clear();
}

void NavigationController::CloseAllNavigationElements() {
    // A panel's ElementClosed handler may open or destroy panels: walk a copy.
    const std::vector<NavigationElement*> all = allNavigationElements;
    for (NavigationElement* e : all)
        if (e && std::find(allNavigationElements.begin(), allNavigationElements.end(), e) != allNavigationElements.end())
            e->Close();
}

void NavigationController::SetActiveNavigationElement(NavigationElement* element) { elementCallStack.push_back(element); }

NavigationElement* NavigationController::BackMenuElement() {
    if (!elementCallStack.empty()) elementCallStack.pop_back();
    return elementCallStack.empty() ? nullptr : elementCallStack.back();
}

bool NavigationController::Back() {
    NavigationElement* previous = BackMenuElement();
    if (!previous) return false;
    // An exclusive panel pushes itself when it opens; left on the stack as well, it would
    // be its own predecessor and a second back would stay on it.
    if (previous->closeAllOtherWindows) elementCallStack.pop_back();
    previous->Open();
    return true;
}

void NavigationController::Forget(NavigationElement* element) {
    std::erase(allNavigationElements, element);
    std::erase(elementCallStack, element);
}

} // namespace Fernwick::Menu
