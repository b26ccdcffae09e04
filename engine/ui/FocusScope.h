#pragma once
// Puts a menu's widgets under the arrows' focus ring (see FocusNavigator): the scope's object
// and everything under it, less nested scopes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class FocusNavigator;
class GameObject;
class Selectable;

class FocusScope : public Component {
public:
    // Focused when the scope comes to the front; otherwise what was focused there last, or
    // the widget nearest the top-left.
    WeakRef<Selectable> firstSelected;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class FocusNavigator;
    WeakRef<GameObject> last_;
};

} // namespace engine
