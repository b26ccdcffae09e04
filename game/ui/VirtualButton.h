#pragma once
// An on-screen button that holds a virtual input button while it is pressed (bite, jump,
// sprint for a mouse or touch player).
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Fernwick::Menu {

class VirtualButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    std::string buttonName = "Fire1";
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override;

private:
    bool held_ = false;
};

} // namespace Fernwick::Menu
