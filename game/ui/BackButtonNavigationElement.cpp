/*
 * Gives a navigation panel's back button a key in Start and its click action on each Open.
 */
#include "game/ui/BackButtonNavigationElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/NavigationController.h"

namespace Fernwick::Menu {

void BackButtonNavigationElement::Start() {
    NavigationElement::Start();
    // A key that is already attached stays, which avoids a second badge.
    if (backButton && !backButton->GetComponent<ButtonKey>())
        ButtonKey::Attach(backButton->gameObject(), Game::Controls::BACK);
}

void BackButtonNavigationElement::Open() {
    NavigationElement::Open();
    if (!backButton) return;
    // Without this, a panel opened twice would go back twice on one click.
    backButton->onClick.RemoveAllListeners();
    backButton->onClick.AddListener([] { NavigationController::Back(); });
}

} // namespace Fernwick::Menu
