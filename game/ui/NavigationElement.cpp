/*
 * Shows and hides one panel and raises its events, going through NavigationController's shared
 * lists when the panel is exclusive or destroyed.
 */
#include "game/ui/NavigationElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/NavigationController.h"

namespace Fernwick::Menu {

void NavigationElement::Start() {
    for (engine::Button* b : openButtons)
        if (b) b->onClick.AddListener(this, &NavigationElement::OpenFromButton);
}

void NavigationElement::OnDestroy() { NavigationController::Forget(this); }

void NavigationElement::Open() {
    // Closing comes first because that pass includes this panel too; run after SetActive, it would
    // hide the panel just shown.
    if (closeAllOtherWindows) {
        NavigationController::CloseAllNavigationElements();
        NavigationController::SetActiveNavigationElement(this);
    }
    if (element) element->SetActive(true);
    for (NavigationElement* other : otherNavigationElementsToOpen)
        if (other && other != this) other->Open();
    ElementOpened.Raise();
}

void NavigationElement::Close() {
    // Read before hiding, so closing all panels raises ElementClosed only for those that were
    // shown.
    const bool wasActive = element && element->activeSelf();
    if (element) element->SetActive(false);
    if (wasActive) ElementClosed.Raise();
}

} // namespace Fernwick::Menu
