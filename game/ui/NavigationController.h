#pragma once
// The scene's menu panels and the stack of exclusive panels opened so far: back pops the
// current one and opens the one below it, which takes its own place on the stack again, so
// each back goes one panel further back.
#include <vector>

#include "engine/core/Component.h"

namespace Fernwick::Menu {

class NavigationElement;

class NavigationController : public engine::Component {
public:
    NavigationElement* startElement = nullptr;

    static std::vector<NavigationElement*> allNavigationElements;
    static std::vector<NavigationElement*> elementCallStack;

    void Start() override;
    void OnDestroy() override;

    static void CloseAllNavigationElements();
    static void SetActiveNavigationElement(NavigationElement* element);
    // Pops the current panel; the panel now on top, or none when nothing was below it.
    static NavigationElement* BackMenuElement();
    // Opens what BackMenuElement gives; false when there was nothing to go back to.
    static bool Back();

    // A destroyed panel leaves the lists, so nothing calls into it.
    static void Forget(NavigationElement* element);
};

} // namespace Fernwick::Menu
