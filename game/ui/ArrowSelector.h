#pragma once
// A settings row's "<" and ">" buttons wired to MoveLeft and MoveRight from Start, and
// unwired again if the buttons outlive the selector.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Fernwick::Menu::Settings {

class ArrowSelector : public engine::Component {
public:
    engine::Button* moveRightButton = nullptr;
    engine::Button* moveLeftButton = nullptr;

    virtual void MoveRight() = 0;
    virtual void MoveLeft() = 0;

    void Start() override;
    void OnDestroy() override;

private:
    engine::WeakRef<engine::Button> wiredRight_, wiredLeft_;
    int rightId_ = 0, leftId_ = 0;
};

} // namespace Fernwick::Menu::Settings
