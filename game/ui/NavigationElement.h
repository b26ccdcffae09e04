#pragma once
// A menu panel and the buttons that open it. An exclusive panel (closeAllOtherWindows)
// closes every other panel when it opens and goes on the back stack.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class GameObject;
}

namespace Fernwick::Menu {

class NavigationElement : public engine::Component {
public:
    engine::GameObject* element = nullptr;
    std::vector<NavigationElement*> otherNavigationElementsToOpen;
    std::vector<engine::Button*> openButtons;
    bool closeAllOtherWindows = false;

    engine::Event<> ElementOpened;
    engine::Event<> ElementClosed;

    void Start() override;
    void OnDestroy() override;

    virtual void Open();
    void Close();

private:
    void OpenFromButton() { Open(); }
};

} // namespace Fernwick::Menu
